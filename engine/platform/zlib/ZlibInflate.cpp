/*
 * Decompresses a whole zlib or gzip stream held in memory into a string. inflateBytes() lets a
 * Stream own the zlib state and pulls the output through a fixed buffer until zlib reports the
 * end, checking the size limit after each chunk. installZlibInflater() registers that function as
 * the inflater.
 */
#include "engine/platform/zlib/ZlibInflate.h"

#include <zlib.h>

#include <limits>

namespace engine {
namespace {

// Window bits that tell zlib which header to expect (15 = the largest window).
int windowBitsFor(Compression format) { return format == Compression::Gzip ? 15 + 16 : 15; }

// Ties inflateEnd() to scope, so each failing return in inflateBytes() frees zlib's state. Not
// copyable, because that state belongs to one z_stream and would be freed twice.
class Stream {
public:
    explicit Stream(Compression format) { _ok = inflateInit2(&_z, windowBitsFor(format)) == Z_OK; }
    ~Stream() {
        if (_ok) inflateEnd(&_z);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    bool ok() const { return _ok; }
    z_stream& z() { return _z; }

private:
    z_stream _z{};
    bool _ok = false;
};

}  // namespace

Result<std::string> inflateBytes(std::string_view compressed, Compression format, size_t maxBytes) {
    using R = Result<std::string>;
    if (format == Compression::None) return std::string(compressed);
    // avail_in is a uInt, so a larger size would be cut by the cast below.
    if (compressed.size() > std::numeric_limits<uInt>::max()) return R::failure("compressed data too large");
    Stream stream(format);
    if (!stream.ok()) return R::failure("cannot start decompression");
    z_stream& z = stream.z();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    char buffer[16384];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR) {
            return R::failure(std::string("corrupt compressed data (") + (z.msg ? z.msg : "inflate failed") + ")");
        }
        out.append(buffer, sizeof buffer - z.avail_out);
        // Checked once per chunk, so the output passes maxBytes by at most one buffer, 16384
        // bytes, before it is refused.
        if (out.size() > maxBytes) return R::failure("decompressed data longer than expected");
        // No progress and no more input: the stream was cut short.
        if (status == Z_BUF_ERROR || (status == Z_OK && z.avail_in == 0 && z.avail_out != 0)) {
            return R::failure("compressed data is truncated");
        }
    }
    // zlib stops at the end of the first stream, so a second gzip member appended to it also
    // counts as extra bytes.
    if (z.avail_in != 0) return R::failure("bytes after the end of the compressed data");
    return out;
}

void installZlibInflater() { setInflater(&inflateBytes); }

}  // namespace engine
