// The real program in a window on a virtual display: at the tutorial's first step its screenshot must show a
// sky, a ground and the interface drawn over them, and its frames are a headless run's steps. With no
// display at all it says so and plays headless.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>  // Required for: reading the screenshot back

#include "tests/support/TempFolder.h"

namespace {

struct Colour {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};

class Picture {
public:
    explicit Picture(const std::string& path) {
        int channels = 0;
        pixels.reset(stbi_load(path.c_str(), &width, &height, &channels, 3));
    }

    bool Loaded() const { return pixels != nullptr; }
    int Width() const { return width; }
    int Height() const { return height; }

    // The mean colour of the rows from `top` to `bottom` (fractions of the height, from the top).
    Colour Band(double top, double bottom) const {
        Colour sum;
        int count = 0;
        for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* pixel = At(x, y);
                sum.red += pixel[0];
                sum.green += pixel[1];
                sum.blue += pixel[2];
                ++count;
            }
        }
        return {sum.red / count, sum.green / count, sum.blue / count};
    }

    int DistinctColours() const {
        std::set<int> colours;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* pixel = At(x, y);
                colours.insert(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
            }
        }
        return static_cast<int>(colours.size());
    }

    // How many pixels in the box are near white: the interface's text and its sticks.
    int NearWhite(int left, int top, int right, int bottom) const {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const unsigned char* pixel = At(x, y);
                count += pixel[0] > 220 && pixel[1] > 220 && pixel[2] > 220 ? 1 : 0;
            }
        }
        return count;
    }

private:
    struct Free {
        void operator()(unsigned char* data) const { stbi_image_free(data); }
    };

    const unsigned char* At(int x, int y) const {
        return pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
    }

    std::unique_ptr<unsigned char, Free> pixels;
    int width = 0;
    int height = 0;
};

TEST(WindowTest, TheFirstStepShowsSkyGroundAndInterface) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no virtual display to open a window on";
    }
    const Testing::TempFolder data;
    const std::string shot = data.File("shot.png");
    const std::string command =
        "xvfb-run -a -s '-screen 0 1280x720x24' '" + std::string(IRONWORKS_EXE) +
        "' --desktop --tutorial on --frames 120 --width 1280 --height 720 --data-dir '" + data.Path() +
        "' --screenshot '" + shot + "' >/dev/null 2>'" + data.File("log.txt") + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << data.Read("log.txt");

    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << data.Read("log.txt");
    EXPECT_EQ(picture.Width(), 1280);
    EXPECT_EQ(picture.Height(), 720);

    const Colour sky = picture.Band(0.0, 0.12);
    EXPECT_GT(sky.blue, sky.red + 20.0);
    EXPECT_GT(sky.blue, 120.0);
    const Colour ground = picture.Band(0.85, 1.0);
    EXPECT_GT(ground.green, ground.blue + 20.0);

    // Lit, shadowed and fogged surfaces give many shades; a cleared screen or a flat fill gives a handful.
    EXPECT_GT(picture.DistinctColours(), 1000);
    // The step's line at the top and the key prompts at the bottom right.
    EXPECT_GT(picture.NearWhite(320, 90, 960, 160), 300);
    EXPECT_GT(picture.NearWhite(1080, 420, 1280, 720), 400);
}

// However fast the machine draws, a window steps the game as a headless run does: the same frames leave the
// same scene.
TEST(WindowTest, FramesInAWindowAreTheStepsOfAHeadlessRun) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no virtual display to open a window on";
    }
    const auto run = [](const std::string& prefix, const std::string& mode, const Testing::TempFolder& data) {
        const std::string command =
            prefix + "'" + std::string(IRONWORKS_EXE) + "' " + mode +
            " --desktop --tutorial on --frames 90 --width 1280 --height 720 --data-dir '" + data.Path() +
            "' --dump-scene '" + data.File("scene.json") + "' >/dev/null 2>'" + data.File("log.txt") + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    const Testing::TempFolder windowed;
    const Testing::TempFolder headless;
    ASSERT_TRUE(run("xvfb-run -a -s '-screen 0 1280x720x24' ", "", windowed)) << windowed.Read("log.txt");
    ASSERT_TRUE(run("", "--headless", headless)) << headless.Read("log.txt");
    const std::string scene = windowed.Read("scene.json");
    EXPECT_NE(scene.find("\"frame\""), std::string::npos) << scene;
    EXPECT_EQ(scene, headless.Read("scene.json"));
}

// Runs `program` for 200 frames without --headless; the log when it exited cleanly, its first line in
// `first`. That line says why there is no window, and nothing the system libraries wrote while looking for
// one comes before.
std::string PlayedWithoutAWindow(const std::string& program, const Testing::TempFolder& data,
                                 std::string& first) {
    const std::string command = program + " --frames 200 --data-dir '" + data.Path() + "' >/dev/null 2>'" +
                                data.File("log.txt") + "'";
    const int status = std::system(command.c_str());
    const std::string log = data.Read("log.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    std::istringstream lines(log);
    std::getline(lines, first);
    EXPECT_NE(first.find("playing the built-in player headless instead"), std::string::npos) << log;
    EXPECT_NE(log.find("Ran 200 frames"), std::string::npos) << log;
    return log;
}

TEST(WindowTest, WithNoDisplayItSaysSoInOneLineAndPlaysHeadless) {
    const Testing::TempFolder data;
    std::string first;
    const std::string log = PlayedWithoutAWindow(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + std::string(IRONWORKS_EXE) + "'", data,
        first);
    EXPECT_EQ(first.rfind("info: No display (", 0), 0u) << log;
    EXPECT_NE(log.find("Autoplay: tutorial step 1 at"), std::string::npos) << log;
}

TEST(WindowTest, AHeadlessRunLoadsNoneOfTheWindowsLibraries) {
    const Testing::TempFolder data;
    // The loader names each object it opens; nothing here may be the window's, its sound's or its driver's.
    const std::string command = "env LD_DEBUG=files LD_DEBUG_OUTPUT='" + data.File("loaded") + "' '" +
                                std::string(IRONWORKS_EXE) + "' --headless --frames 2 --data-dir '" +
                                data.Path() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string loaded;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        if (entry.path().filename().string().rfind("loaded", 0) == 0) {
            loaded += data.Read(entry.path().filename().string());
        }
    }
    ASSERT_NE(loaded.find("libBulletCollision"), std::string::npos) << loaded;
    for (const char* library : {"libSDL2", "libGL", "libOpenGL", "libX11", "ironworks_window"}) {
        EXPECT_EQ(loaded.find(library), std::string::npos) << library << " in\n" << loaded;
    }
}

TEST(WindowTest, WithoutItsWindowModuleItSaysSoInOneLineAndPlaysHeadless) {
    // The program alone in a folder, with its content beside it and no module.
    const Testing::TempFolder data;
    const std::filesystem::path alone = std::filesystem::path(data.Path()) / "alone";
    std::filesystem::create_directory(alone);
    std::filesystem::copy_file(IRONWORKS_EXE, alone / "ironworks");
    std::filesystem::create_directory_symlink(
        std::filesystem::canonical(std::filesystem::path(IRONWORKS_EXE).parent_path() / "content"),
        alone / "content");
    std::string first;
    const std::string log = PlayedWithoutAWindow("'" + (alone / "ironworks").string() + "'", data, first);
    EXPECT_EQ(first.rfind("info: No window (", 0), 0u) << log;
    EXPECT_NE(first.find("libironworks_window.so"), std::string::npos) << log;
}

}  // namespace
