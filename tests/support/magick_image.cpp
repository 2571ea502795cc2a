#include "magick_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace testing_support {

std::optional<win16::Image> magick_image(const std::string& path, const std::string& options)
{
    FILE* pipe = popen(("convert '" + path + "' " + options + " -depth 8 ppm:- 2>/dev/null").c_str(), "r");
    if (!pipe)
        return std::nullopt;
    win16::Image image;
    int maximum = 0;
    const bool header = std::fscanf(pipe, "P6 %d %d %d", &image.width, &image.height, &maximum) == 3 &&
                        std::fgetc(pipe) != EOF && maximum == 255 && image.width > 0 && image.height > 0;
    std::vector<unsigned char> rgb(header ? static_cast<std::size_t>(image.width) * image.height * 3 : 0);
    const bool complete = header && std::fread(rgb.data(), 1, rgb.size(), pipe) == rgb.size();
    pclose(pipe);
    if (!complete)
        return std::nullopt;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        image.pixels.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
    return image;
}

void expect_same_pixels(const win16::Image& ours, const win16::Image& theirs, int tolerance)
{
    ASSERT_EQ(ours.width, theirs.width);
    ASSERT_EQ(ours.height, theirs.height);
    ASSERT_EQ(ours.pixels.size(), theirs.pixels.size());
    const auto close = [&](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    };
    std::size_t differing = 0;
    for (std::size_t i = 0; i < ours.pixels.size(); ++i) {
        if (!close(ours.pixels[i], theirs.pixels[i]) && differing++ == 0)
            ADD_FAILURE() << "first difference at x " << i % ours.width << ", y " << i / ours.width << ": ours "
                          << std::hex << ours.pixels[i] << ", theirs " << theirs.pixels[i];
    }
    EXPECT_EQ(differing, 0u);
}

}  // namespace testing_support
