#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Log.h"

namespace rendertest {
namespace {

using engine::Color32;

class ScreenshotTest : public RenderFixture {};

// The file holds the frame as drawn, pixel for pixel, opaque, at its size.
TEST_F(ScreenshotTest, HoldsTheFrameAsDrawn) {
  camera->backgroundColor = {0.1f, 0.2f, 0.6f, 1};
  Sprite("Red", Solid("red", {230, 20, 40, 255}), {0, 0, 0});
  Sprite("Green", Solid("green", {10, 200, 90, 255}), {1.5f, -2, 0});
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("screenshot-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(renderer.SaveScreenshot(path.string()));
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  const int points[][2] = {{kCenterX, kCenterY}, {kCenterX + 144, kCenterY + 192}, {5, 5}, {kWidth - 1, kHeight - 1}};
  for (const auto& [x, y] : points) {
    const unsigned char* p = pixels + (static_cast<size_t>(y) * kWidth + x) * 4;
    const Color32 drawn = Pixel(x, y);
    EXPECT_EQ((Color32{p[0], p[1], p[2], p[3]}), (Color32{drawn.r, drawn.g, drawn.b, 255})) << x << ", " << y;
  }
  stbi_image_free(pixels);
}

TEST_F(ScreenshotTest, OneThatCannotBeWrittenIsOneErrorNamingTheFile) {
  const std::string path = "/nonexistent-folder/shot.png";
  engine::LogCapture log;
  EXPECT_FALSE(renderer.SaveScreenshot(path));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, path), 1);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "No such file or directory"), 1);
}

}  // namespace
}  // namespace rendertest
