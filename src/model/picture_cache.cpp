#include "model/picture_cache.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tarvik::model {
namespace fs = std::filesystem;

namespace {

std::optional<Bitmap> DecodeQuietly(PictureDecoder& decoder, const fs::path& file) {
    try {
        return decoder.Load(file);
    } catch (const std::bad_alloc&) {
        return std::nullopt; // a picture too large for the memory left
    }
}

// Decoding a picture is independent of every other one; each thread takes the next. On a
// network share most of a file's time is the wait for it, which threads share beyond the
// number of cores: so each file gets a thread of its own, up to a limit. With 2 ms per open,
// 550 pictures delayed the first frame by about 140 ms on 8 threads and 20 ms on 32; on a
// local disk the two cannot be told apart.
constexpr std::size_t MaxDecodingThreads = 32;

void DecodeAll(const std::vector<fs::path>& files, std::vector<std::optional<Bitmap>>& out) {
    const std::size_t threads = std::clamp<std::size_t>(files.size(), 1, MaxDecodingThreads);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        PictureDecoder decoder;
        for (std::size_t i = next++; i < files.size(); i = next++)
            out[i] = DecodeQuietly(decoder, files[i]);
    };
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // no more threads: this one does the rest
        }
    }
    work();
    helpers.clear();
#ifdef __GLIBC__
    // Each helper thread decoded in a memory arena of its own, which keeps the decoders'
    // buffers resident once they are freed; the pictures are small.
    if (threads > 1)
        malloc_trim(0);
#endif
}

} // namespace

PictureCache::PictureCache() = default;
PictureCache::~PictureCache() = default;

std::size_t PictureCache::size() const {
    return entries_.size();
}

std::size_t PictureCache::decodes() const {
    return decodes_;
}

void PictureCache::Refresh(const std::vector<fs::path>& files, Entries& entries,
                           std::size_t& decodes) {
    std::vector<std::size_t> toDecode;
    const std::vector<std::optional<FileStamp>> stamps = StampsOfFiles(files);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto [entry, added] = entries.try_emplace(files[i].native());
        // A file whose stamp cannot be read is always decoded again.
        if (!added && (!stamps[i] || entry->second.stamp != stamps[i]))
            entry->second = Entry{};
        else if (!added)
            continue; // still as it was, or asked for twice
        entry->second.stamp = stamps[i];
        toDecode.push_back(i);
    }
    std::vector<fs::path> paths;
    paths.reserve(toDecode.size());
    for (std::size_t i : toDecode)
        paths.push_back(files[i]);
    std::vector<std::optional<Bitmap>> decoded(paths.size());
    DecodeAll(paths, decoded);
    decodes += paths.size();
    for (std::size_t k = 0; k < paths.size(); ++k)
        if (decoded[k])
            entries[paths[k].native()].picture =
                std::make_shared<const Bitmap>(std::move(*decoded[k]));
}

void PictureCache::Prefetch(std::vector<fs::path> files) {
    Prefetch([files = std::move(files)] { return PicturesAhead{files, nullptr, nullptr}; });
}

void PictureCache::Prefetch(std::function<PicturesAhead()> which) {
    FinishPrefetch();
    try {
        prefetch_ = std::jthread([this, which = std::move(which)] {
            try {
                PicturesAhead ahead = which();
                prefetchedListing_ = std::move(ahead.listing);
                prefetchedUserFiles_ = std::move(ahead.userFiles);
                Refresh(ahead.files, prefetched_, prefetchedDecodes_);
            } catch (const std::bad_alloc&) {
                prefetched_.clear(); // the load decodes them itself
            }
        });
    } catch (const std::system_error&) {
        // No thread to spare: the load decodes them itself.
    }
}

void PictureCache::FinishPrefetch() {
    if (!prefetch_.joinable())
        return;
    prefetch_.join();
    for (auto& [key, entry] : prefetched_)
        entries_.insert_or_assign(key, std::move(entry));
    prefetched_.clear();
    decodes_ += prefetchedDecodes_;
    prefetchedDecodes_ = 0;
    listing_ = std::move(prefetchedListing_);
    userFiles_ = std::move(prefetchedUserFiles_);
}

std::shared_ptr<const PictureListing> PictureCache::TakeListing() {
    FinishPrefetch();
    return std::exchange(listing_, nullptr);
}

std::shared_ptr<UserFilesRead> PictureCache::TakeUserFiles() {
    FinishPrefetch();
    return std::exchange(userFiles_, nullptr);
}

std::vector<SharedBitmap> PictureCache::Take(const std::vector<fs::path>& files) {
    FinishPrefetch();
    Refresh(files, entries_, decodes_);
    std::vector<SharedBitmap> pictures;
    pictures.reserve(files.size());
    for (const fs::path& file : files)
        pictures.push_back(entries_.at(file.native()).picture);
    return pictures;
}

void PictureCache::KeepOnly(const std::vector<fs::path>& files) {
    FinishPrefetch();
    std::unordered_set<std::basic_string_view<fs::path::value_type>> kept;
    kept.reserve(files.size());
    for (const fs::path& file : files)
        kept.insert(file.native());
    std::erase_if(entries_,
                  [&](const Entries::value_type& entry) { return !kept.count(entry.first); });
}

std::vector<SharedBitmap> PictureCache::Load(const std::vector<fs::path>& files) {
    std::vector<SharedBitmap> pictures = Take(files);
    KeepOnly(files);
    return pictures;
}

} // namespace tarvik::model
