// Runs the comparison's cases through CGAL's Polygon Mesh Processing corefinement on the OFF
// inputs that compare_facetrix wrote.
//
//   compare_cgal <folder> [case]
//
// Prints "RESULT <case> <seconds> <volume>" per case, the time being the best of up to five
// runs (fewer once they take a second in all) of the Boolean operations alone; reading the
// files is not timed. A case CGAL refuses prints "FAILED <case> <reason>".
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Surface_mesh.h>

typedef CGAL::Exact_predicates_inexact_constructions_kernel Kernel;
typedef CGAL::Surface_mesh<Kernel::Point_3> Mesh;
namespace PMP = CGAL::Polygon_mesh_processing;

namespace {

bool readMesh(const std::string& path, Mesh& mesh) {
    std::ifstream in(path);
    return bool(in >> mesh);
}

// One run of the case on fresh copies of its meshes; false when CGAL gives up.
bool runOnce(const std::string& op, const std::vector<Mesh>& inputs, double& seconds,
             double& volume) {
    std::vector<Mesh> meshes = inputs;
    const auto start = std::chrono::steady_clock::now();
    Mesh result = meshes[0];
    for (size_t i = 1; i < meshes.size(); ++i) {
        Mesh out;
        const bool ok = op == "difference"
                            ? PMP::corefine_and_compute_difference(result, meshes[i], out)
                            : PMP::corefine_and_compute_union(result, meshes[i], out);
        if (!ok)
            return false;
        result = std::move(out);
    }
    const auto end = std::chrono::steady_clock::now();
    seconds = std::chrono::duration<double>(end - start).count();
    volume = CGAL::to_double(PMP::volume(result));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: compare_cgal <folder> [case]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string only = argc == 3 ? argv[2] : "";
    std::ifstream manifest(folder + "/cases.txt");
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream words(line);
        std::string name, op, file;
        words >> name >> op;
        if (!only.empty() && name != only)
            continue;
        std::vector<Mesh> meshes;
        bool read = true;
        while (words >> file) {
            meshes.emplace_back();
            read = read && readMesh(folder + "/" + file, meshes.back());
        }
        if (!read || meshes.size() < 2) {
            std::printf("FAILED %s unreadable-input\n", name.c_str());
            continue;
        }
        double best = 1e30, volume = 0.0, total = 0.0;
        bool ok = true;
        for (int run = 0; ok && run < 5 && total < 1.0; ++run) {
            double t = 0.0;
            ok = runOnce(op, meshes, t, volume);
            total += t;
            if (t < best)
                best = t;
        }
        if (ok)
            std::printf("RESULT %s %.6g %.12g\n", name.c_str(), best, volume);
        else
            std::printf("FAILED %s corefinement-refused\n", name.c_str());
        std::fflush(stdout);
    }
    return 0;
}
