// The face in use, the default face without a user, and the choice from the environment.
#include "platform/window_face.h"

#include "platform/controls.h"
#include "platform/libraries.h"
#include "platform/scripted_user.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Forms {

namespace {

// 1024 x 768 pixels.
constexpr int kScreenWidth = 1024 * kTwipsPerPixel;
constexpr int kScreenHeight = 768 * kTwipsPerPixel;

// An unset variable reads as empty, so callers need not tell the two apart.
std::string setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The face without a user: a window shown to it can never be answered, so a program that
// waits on one (yielding while nothing changes) is stopped instead of waiting for ever.
class NoUser : public Face {
  public:
    void formShown(Form&) override {
        ++shown_;
        quiet_ = 0;
    }
    void formUnloaded(Form&) override {
        if (shown_ > 0)
            --shown_;
        quiet_ = 0;
    }
    void formChanged(Form&) override { quiet_ = 0; }
    void controlChanged(Control&) override { quiet_ = 0; }
    void controlRefreshed(Control&) override { quiet_ = 0; }
    void doEvents() override {
        if (shown_ > 0 && ++quiet_ > kNoUserPatience)
            throw NoUserError("a window waits for a user, but no user can answer it: show the "
                              "windows on a display (KZ_WINDOWS=1) or give a scripted user "
                              "(KZ_USER_SCRIPT=FILE)");
    }
    int messageBox(const std::string& prompt, int buttons, const std::string& title) override {
        quiet_ = 0;
        return Face::messageBox(prompt, buttons, title);
    }

  private:
    int shown_ = 0;
    int quiet_ = 0;
};

std::shared_ptr<Face> fromEnvironment() {
    std::string script = setting("KZ_USER_SCRIPT"), transcript = setting("KZ_TRANSCRIPT");
    if (setting("KZ_WINDOWS") == "1") {
        useRealWindows(script, transcript, setting("KZ_SNAPSHOTS"));
        return nullptr;
    }
    if (!script.empty())
        return std::make_shared<ScriptedUser>(ScriptedUser::readScript(script), transcript);
    return std::make_shared<NoUser>();
}

// The face in use with its lock. The lock is recursive because face() holds it while choosing, and
// the choice of real windows locks it again in useFace on the same thread.
struct Current {
    std::shared_ptr<Face> face;
    std::recursive_mutex lock;
};

Current& current() {
    static Current c;
    return c;
}

} // namespace

// Nobody is there to answer, so the text goes to stderr and the answer is Yes to a yes/no question
// and OK to the rest.
int Face::messageBox(const std::string& prompt, int buttons, const std::string& title) {
    std::fprintf(stderr, "[%s] %s\n", title.empty() ? "Message" : title.c_str(), prompt.c_str());
    return buttons == vbYesNo ? vbYes : vbOK;
}

int Face::screenWidth() const {
    return kScreenWidth;
}

int Face::screenHeight() const {
    return kScreenHeight;
}

// Chooses the face at the first call. If the choice throws, no face is stored and the next call
// tries again. The reference does not keep the face alive once useFace has replaced it.
Face& face() {
    std::lock_guard<std::recursive_mutex> hold(current().lock);
    if (!current().face) {
        auto chosen = fromEnvironment();
        if (chosen)
            current().face = std::move(chosen);
    }
    return *current().face;
}

// An empty pointer takes the face away, and the next call of face() chooses from the environment
// again.
void useFace(std::shared_ptr<Face> face) {
    std::lock_guard<std::recursive_mutex> hold(current().lock);
    current().face = std::move(face);
}

void useRealWindows(const std::string& scriptFile, const std::string& transcriptFile,
                    const std::string& snapshotFolder) {
    using Entry = Face* (*)(const char*, const char*, const char*);
    void* library = Platform::Libraries::load("RealWindows");
    auto entry =
        library
            ? reinterpret_cast<Entry>(Platform::Libraries::entry(library, "CreateRealWindowsFace"))
            : nullptr;
    if (!entry)
        throw std::runtime_error("real windows: the library RealWindows cannot be loaded");
    // The library returns a face made with new, which the shared pointer now owns. The three texts
    // need to last just for the call, because the library copies them.
    std::shared_ptr<Face> real(
        entry(scriptFile.c_str(), transcriptFile.c_str(), snapshotFolder.c_str()));
    if (!real)
        throw std::runtime_error("real windows: the display cannot be opened");
    useFace(std::move(real));
}

} // namespace Forms
