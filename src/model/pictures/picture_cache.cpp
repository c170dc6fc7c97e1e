// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/pictures/picture_cache.h"

#include "model/files/file_read.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <string_view>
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
// local disk a picture costs some 20 microseconds of work, less than starting a thread for
// it; on a network share most of a file's time is the wait for its open, which threads
// share beyond the number of cores. So a small pool, four threads per core and at least
// four: with 2 ms per open, 8 threads bring 20 pictures in 6 ms.
std::size_t DecodingThreads(std::size_t files) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t pool = std::clamp<std::size_t>(4 * cores, 4, 16);
    return std::clamp<std::size_t>(files, 1, pool);
}

void DecodeAll(const std::vector<fs::path>& files, std::vector<std::optional<Bitmap>>& out) {
    const std::size_t threads = DecodingThreads(files.size());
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

// The store: a header, the entries, and a checksum of all that came before it. Numbers
// are little-endian whatever the machine; paths are kept in the system's own form, so the
// header says how wide its characters are. Each entry: the path, the file's stamp and
// the PictureSide x PictureSide pixels.
constexpr std::string_view StoreMagic = "Tarvik pictures 1\n";
// Some 2 KB per picture: room for 30,000 of them.
constexpr std::uint64_t MaxStoreBytes = 64ull * 1024 * 1024;
constexpr std::size_t PictureBytes = std::size_t{PictureSide} * PictureSide * 3;
constexpr std::uint64_t MaxPathUnits = 32 * 1024;

std::uint64_t Checksum(std::string_view bytes) { // FNV-1a
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    return hash;
}

void PutNumber(std::string& out, std::uint64_t value, int bytes = 8) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

class StoreReader {
public:
    explicit StoreReader(std::string_view bytes) : bytes_(bytes) {}
    std::optional<std::uint64_t> Number(int bytes = 8) {
        if (left() < static_cast<std::size_t>(bytes))
            return std::nullopt;
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
        at_ += bytes;
        return value;
    }
    std::optional<std::string_view> Bytes(std::size_t count) {
        if (left() < count)
            return std::nullopt;
        at_ += count;
        return bytes_.substr(at_ - count, count);
    }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

struct StoredPicture {
    fs::path::string_type file;
    FileStamp stamp;
    SharedBitmap picture;
};

std::string EncodeStore(const std::vector<StoredPicture>& pictures) {
    std::string out(StoreMagic);
    PutNumber(out, sizeof(fs::path::value_type), 4);
    PutNumber(out, PictureSide, 4);
    PutNumber(out, pictures.size());
    for (const StoredPicture& stored : pictures) {
        PutNumber(out, stored.file.size());
        for (const fs::path::value_type unit : stored.file)
            PutNumber(out, static_cast<std::uint64_t>(unit), sizeof(unit));
        PutNumber(out, stored.stamp.bytes);
        PutNumber(out, static_cast<std::uint64_t>(stored.stamp.written));
        PutNumber(out, static_cast<std::uint64_t>(stored.stamp.changed));
        out.append(reinterpret_cast<const char*>(stored.picture->rgb.data()), PictureBytes);
    }
    PutNumber(out, Checksum(out));
    return out;
}

// The entries of a whole, undamaged store of this kind; nothing otherwise.
std::optional<std::vector<StoredPicture>> DecodeStore(std::string_view bytes) {
    if (bytes.size() < StoreMagic.size() + 8 || !bytes.starts_with(StoreMagic))
        return std::nullopt;
    StoreReader checksum(bytes.substr(bytes.size() - 8));
    bytes.remove_suffix(8);
    if (checksum.Number() != Checksum(bytes))
        return std::nullopt;
    StoreReader in(bytes.substr(StoreMagic.size()));
    const auto unitBytes = in.Number(4);
    const auto side = in.Number(4);
    const auto count = in.Number();
    if (unitBytes != sizeof(fs::path::value_type) || side != std::uint64_t{PictureSide} || !count ||
        *count > in.left() / PictureBytes)
        return std::nullopt;
    std::vector<StoredPicture> pictures(*count);
    for (StoredPicture& stored : pictures) {
        const auto units = in.Number();
        if (!units || *units > MaxPathUnits)
            return std::nullopt;
        stored.file.resize(*units);
        for (auto& unit : stored.file) {
            const auto value = in.Number(sizeof(unit));
            if (!value)
                return std::nullopt;
            unit = static_cast<fs::path::value_type>(*value);
        }
        const auto fileBytes = in.Number(), written = in.Number(), changed = in.Number();
        const auto pixels = in.Bytes(PictureBytes);
        if (!fileBytes || !written || !changed || !pixels)
            return std::nullopt;
        stored.stamp = {*fileBytes, static_cast<std::int64_t>(*written),
                        static_cast<std::int64_t>(*changed)};
        Bitmap picture(PictureSide, PictureSide);
        std::copy(pixels->begin(), pixels->end(), picture.rgb.begin());
        stored.picture = std::make_shared<const Bitmap>(std::move(picture));
    }
    if (in.left() != 0)
        return std::nullopt;
    return pictures;
}

void WriteStore(const fs::path& file, const std::vector<StoredPicture>& pictures) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    WriteFileAtomically(file, EncodeStore(pictures)); // a store not written is made next time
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
    Prefetch([files = std::move(files)] { return PicturesAhead{files, nullptr}; });
}

void PictureCache::Prefetch(std::function<PicturesAhead()> which) {
    FinishPrefetch();
    const fs::path store = StoreToRead() ? store_ : fs::path();
    try {
        prefetch_ = std::jthread([this, store, which = std::move(which)] {
            try {
                if (!store.empty())
                    prefetchedStoreUnusable_ = !ReadStore(store, prefetched_);
                PicturesAhead ahead = which();
                prefetchedListing_ = std::move(ahead.listing);
                Refresh(ahead.files, prefetched_, prefetchedDecodes_);
            } catch (const std::bad_alloc&) {
                prefetched_.clear(); // the load decodes them itself
            }
        });
    } catch (const std::system_error&) {
        if (!store.empty())
            storeRead_ = false; // no thread to spare: the load reads the store itself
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
    storeUnusable_ = storeUnusable_ || std::exchange(prefetchedStoreUnusable_, false);
    listing_ = std::move(prefetchedListing_);
}

void PictureCache::UseStore(fs::path file) {
    store_ = std::move(file);
    storeRead_ = false;
}

bool PictureCache::StoreToRead() {
    return !store_.empty() && !std::exchange(storeRead_, true);
}

// Adds the entries of the store to these, keeping those there already; false when the
// store is there but cannot be used.
bool PictureCache::ReadStore(const fs::path& file, Entries& entries) {
    std::error_code error;
    if (!fs::exists(file, error))
        return !error;
    const std::optional<std::string> bytes = ReadFileBytes(file, MaxStoreBytes);
    const auto pictures = bytes ? DecodeStore(*bytes) : std::nullopt;
    if (!pictures)
        return false;
    for (const StoredPicture& stored : *pictures)
        entries.try_emplace(stored.file, Entry{stored.stamp, stored.picture, true});
    return true;
}

void PictureCache::SaveStore() {
    FinishPrefetch();
    if (store_.empty())
        return;
    std::vector<StoredPicture> pictures;
    bool changed = std::exchange(storeUnusable_, false);
    for (auto& [file, entry] : entries_) {
        if (!entry.stamp || !entry.picture || entry.picture->rgb.size() != PictureBytes)
            continue; // a broken file is tried again at every start: it may be mended
        changed = changed || !entry.stored;
        entry.stored = true;
        pictures.push_back({file, *entry.stamp, entry.picture});
    }
    if (!changed)
        return;
    if (storeWriter_.joinable())
        storeWriter_.join();
    const auto kept = std::make_shared<const std::vector<StoredPicture>>(std::move(pictures));
    try {
        storeWriter_ = std::jthread([file = store_, kept] { WriteStore(file, *kept); });
    } catch (const std::system_error&) {
        WriteStore(store_, *kept);
    }
}

std::shared_ptr<const PictureListing> PictureCache::TakeListing() {
    FinishPrefetch();
    return std::exchange(listing_, nullptr);
}

std::vector<SharedBitmap> PictureCache::Take(const std::vector<fs::path>& files) {
    FinishPrefetch();
    if (StoreToRead())
        storeUnusable_ = !ReadStore(store_, entries_) || storeUnusable_;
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
