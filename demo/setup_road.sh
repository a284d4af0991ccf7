#!/bin/sh
# The setup road: demo/setup_road.sh <build> <out>
# One installation's whole life on a fresh machine, each step run by the outside launcher
# with a scripted user: a new installation, an update after the store changed, a repair, a
# maintenance update and a removal. Each step's script and transcript are printed and kept
# in <out>; after the installation korv loads the installed modeler module through the
# auto-load registration the installer wrote. The steps run in real windows on a virtual
# display of their own (Xvfb and the real-window face are required) and every page shown is
# kept as a PNG in <out>/screens; so is each page of the wizard and each message box, from
# the real-window test's walk (<out>/screens/every_page).
set -eu
if [ $# -ne 2 ]; then
  echo "usage: demo/setup_road.sh <build folder> <output folder>" >&2
  exit 2
fi
build=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
bin=$build/bin
rm -rf "$out"
mkdir -p "$out/screens/every_page" "$out/steps"
machine=$out/machine
if ! command -v Xvfb >/dev/null || [ ! -e "$bin/libRealWindows.so" ] ||
  [ ! -x "$bin/installer_windows_tests" ]; then
  echo "setup road: needs Xvfb and the real-window face built with FLTK" \
    "(tools/install-deps.sh installs xvfb and libfltk1.3-dev)" >&2
  exit 1
fi

# The add-on, with the modeler module as the file the auto-load entry names.
cp -r "$here/sample_addon/files" "$out/addon"
cp "$bin/libFacetrix.so" "$out/addon/bin/zeb.kvx"
pack() { # pack <manifest> <Windows path of the store on the authoring machine>
  "$bin/zebpack" --machine "$out/author" --import "$out/addon" "$1" "$2" >/dev/null
}
pack "$here/sample_addon/manifest.txt" 'C:\dist\zeb51.bin'

"$bin/setup_machine" create "$machine"
"$bin/setup_machine" put "$machine" "$out/author/drives/c/dist/zeb51.bin" 'C:\setup\zeb51.bin'

# step <name> [--patch] <store> : runs the launcher on the step's script
step() {
  name=$1
  shift
  script=$out/steps/$name.txt
  transcript=$out/steps/$name.transcript
  echo "-- $name: the user's script"
  sed 's/^/   /' "$script"
  mkdir -p "$out/screens/$name"
  KZ_MACHINE_FOLDER=$machine KZ_WINDOWS=1 KZ_USER_SCRIPT=$script KZ_TRANSCRIPT=$transcript \
    KZ_SNAPSHOTS=$out/screens/$name "$here/../tools/with_xvfb.sh" "$bin/setup_launcher" "$@"
  echo "-- $name: the transcript"
  sed 's/^/   /' "$transcript"
}

cat >"$out/steps/1_install.txt" <<'SCRIPT'
snap welcome InstallWindow(0)
click NextButtonZero
snap please_wait InstallWindow(1)
snap folder InstallWindow(3)
click NextButtonThree
snap level InstallWindow(4)
click NextButtonFour
snap group InstallWindow(5)
click NextButtonFive
snap ready InstallWindow(6)
click InstallButtonSix
snap progress InstallWindow(7)
snap installed InstallWindow(8)
click CancelButton
SCRIPT
step 1_install 'C:\setup\zeb51.bin'

echo "-- korv loads the module that the auto-load registration names"
module=$("$bin/setup_machine" autoload "$machine" "Korvane Zeb")
echo "   $module"
"$bin/korv" "$module"

# The store changes: a new edition of the read-me.
echo "Second edition." >>"$out/addon/readme.txt"
pack "$here/sample_addon/manifest.txt" 'C:\dist\zeb51.bin'
"$bin/setup_machine" put "$machine" "$out/author/drives/c/dist/zeb51.bin" 'C:\setup\zeb51.bin'
cat >"$out/steps/2_update.txt" <<'SCRIPT'
snap existing InstallWindow(9)
click ProceedButtonNine
snap update_repair InstallWindow(12)
click NextButtonTwelve
snap updated InstallWindow(8)
click CancelButton
SCRIPT
step 2_update 'C:\setup\zeb51.bin'

# A repair brings back an installed file that was deleted; only the files are repaired.
"$bin/setup_machine" delete "$machine" 'C:\Korvane Zeb 5.1\support\zeb.ini'
cat >"$out/steps/3_repair.txt" <<'SCRIPT'
click ProceedButtonNine
check UpdateProfileCheck off
check UpdateIconsCheck off
check UpdateAutoLoaderCheck off
snap repair_files_only InstallWindow(12)
click NextButtonTwelve
click CancelButton
SCRIPT
step 3_repair 'C:\setup\zeb51.bin'
test -f "$machine/drives/c/Korvane Zeb 5.1/support/zeb.ini"

# The maintenance update: a store of its own with a new menu file.
mkdir -p "$out/update/support"
echo "[update] menu 5.1.1" >"$out/update/support/ZebWin.mnu"
cat >"$out/update_manifest.txt" <<'MANIFEST'
source C:\update
folder \support
file \support\ZebWin.mnu|backup=backup-and-replace
MANIFEST
"$bin/zebpack" --machine "$out/author" --import "$out/update" "$out/update_manifest.txt" \
  'C:\dist\zeb51sp1.bin' >/dev/null
"$bin/setup_machine" put "$machine" "$out/author/drives/c/dist/zeb51sp1.bin" 'C:\setup\zeb51sp1.bin'
cat >"$out/steps/4_maintenance_update.txt" <<'SCRIPT'
snap welcome InstallWindow(0)
click NextButtonZero
snap completed InstallWindow(2)
click CancelButton
SCRIPT
step 4_maintenance_update --patch 'C:\setup\zeb51sp1.bin'
echo "   installed menu file: $(cat "$machine/drives/c/Korvane Zeb 5.1/support/ZebWin.mnu")"

cat >"$out/steps/5_remove.txt" <<'SCRIPT'
click UpdateRemoveOption(1)
snap remove_chosen InstallWindow(9)
click ProceedButtonNine
snap confirm_removal InstallWindow(10)
click NextButtonTen
snap removed InstallWindow(11)
click CloseButtonEleven
SCRIPT
step 5_remove 'C:\setup\zeb51.bin'
echo "-- what is left of the installation folder:"
find "$machine/drives/c/Korvane Zeb 5.1" 2>/dev/null | sed "s|$machine/drives/c/|   C:/|" || true

KZ_SNAPSHOTS=$out/screens/every_page "$here/../tools/with_xvfb.sh" \
  "$bin/installer_windows_tests" >/dev/null
echo "-- screenshots of every page and message box: $out/screens"
ls "$out/screens"/*/ | sed 's/^/   /'
