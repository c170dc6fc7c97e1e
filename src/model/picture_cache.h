#pragma once
// Button pictures decoded once and kept between loads of the launcher.

#include "model/bitmap.h"
#include "model/native_path.h"

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarvik::model {

class PictureCache {
public:
    // Each file as a button picture (LoadJpegAsPicture), in the order given; nothing for a
    // file that does not decode. A file seen by the last call with the same stamp (size and
    // times) is not read again; the others are decoded on several threads.
    // Files not asked for are forgotten. The pointers hold until the next call.
    std::vector<const Bitmap*> Load(const std::vector<std::filesystem::path>& files);

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::optional<FileStamp> stamp;
        std::optional<Bitmap> picture;
    };
    std::unordered_map<std::filesystem::path::string_type, Entry> entries_;
};

} // namespace tarvik::model
