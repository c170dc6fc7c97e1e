#include "model/files/file_read.h"

#include "model/files/file_read_system.h"
#include "model/files/native_path.h"

namespace tarvik::model {
namespace {

std::string TooLargeMessage(const std::filesystem::path& path, std::uint64_t limit) {
    const std::uint64_t mb = 1024 * 1024;
    const std::string size = limit >= mb && limit % mb == 0 ? std::to_string(limit / mb) + " MB"
                                                            : std::to_string(limit) + " bytes";
    return PathText(path) + " is larger than " + size + " and was not read.";
}

} // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::uint64_t limit,
                                         std::string* refusal) {
    std::string bytes;
    const system::ReadOutcome outcome = system::ReadRegularFile(path, limit, bytes);
    if (outcome == system::ReadOutcome::Read)
        return bytes;
    if (outcome == system::ReadOutcome::TooLarge && refusal)
        *refusal = TooLargeMessage(path, limit);
    return std::nullopt;
}

} // namespace tarvik::model
