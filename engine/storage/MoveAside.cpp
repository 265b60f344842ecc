#include "engine/storage/MoveAside.h"

namespace engine {

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               const std::vector<std::string>& companions) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) return std::nullopt;
        for (const std::string& part : companions) {
            fs::path from = file, to = aside;
            from += part;
            to += part;
            if (fs::exists(from, ec)) fs::rename(from, to, ec);
        }
        return aside;
    }
    return std::nullopt;
}

}  // namespace engine
