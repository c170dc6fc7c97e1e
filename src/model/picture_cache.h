#pragma once
// Button pictures decoded once and kept between loads of the launcher.

#include "model/bitmap.h"
#include "model/native_path.h"

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tarvik::model {

class PictureCache {
public:
    // Each file as a button picture (LoadJpegAsPicture), in the order given; null for a
    // file that does not decode. A file seen by the last call with the same stamp (size and
    // times) is not read again; the others are decoded on several threads.
    // Files not asked for are forgotten.
    std::vector<SharedBitmap> Load(const std::vector<std::filesystem::path>& files);

    // Starts decoding these files in the background, so that a Load soon after finds them
    // decoded. Load waits for it; a file changed in between is decoded again.
    void Prefetch(std::vector<std::filesystem::path> files);

    std::size_t size() const;

    PictureCache();
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

private:
    struct Entry {
        std::optional<FileStamp> stamp;
        SharedBitmap picture;
    };
    using Entries = std::unordered_map<std::filesystem::path::string_type, Entry>;

    // The entries for these files: those of `known` whose stamp still holds, the rest
    // decoded.
    static Entries Refresh(const std::vector<std::filesystem::path>& files, Entries& known);
    void FinishPrefetch();

    Entries entries_;
    Entries prefetched_;    // written by the prefetch thread only until it is joined
    std::jthread prefetch_; // declared last: joined before the entries go
};

} // namespace tarvik::model
