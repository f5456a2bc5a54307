#pragma once

#include <string>
#include <vector>

namespace tovrel::testing {

// Thirteen pictures named in UTF-8, six of them with emoji, five with characters that code
// page 936 cannot hold either (Hangul, ñ, ß, ・, 〜, a CJK character beyond the first 65,536,
// ™, •, ®), and two that it holds.
inline const std::vector<std::string> kUnicodePictures = {
    "😀.jpg",    "a😀b.jpg",    "🎉派对.jpg",    "👍👍.jpg",    "照片😀.jpg", "🐼.JPG",    "한국.jpg",
    "niño.jpg", "Straße.jpg", "東京・夜.jpg", "〜𠀀™.jpg", "•点®.jpg",  "你好.jpg",
};

// A folder's name with such characters.
inline const std::string kUnicodeAlbum = "相册😀한ñß・";

}  // namespace tovrel::testing
