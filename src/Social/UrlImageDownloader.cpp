/*
 * Fetches pictures from the web or from local files and hands them over as bytes or decoded
 * pixels. A download goes from UrlImageDownloader to PictureTransfers::fetch, which wraps
 * fetchBytes with decoding; fetchBytes picks the HTTP client or a scheduled file read. HTTP
 * answers depend on the poll the constructor schedules. The `alive_` token is both the key of that
 * scheduling and the sign by which a late file answer sees that the transfers are gone.
 */
#include "Social/UrlImageDownloader.h"

#include <fstream>
#include <sstream>

#include "Lib/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SearchPaths.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr int kOk = 200;
constexpr int kNoFile = 404;
constexpr int kFailed = 0;

// Returns a reference to the static pointer, so install() and the destructor can assign through
// it.
PictureTransfers*& installedTransfers() {
  static PictureTransfers* transfers = nullptr;
  return transfers;
}

bool startsWith(const std::string& text, const char* head) {
  return text.rfind(head, 0) == 0;
}

// An owner was given (the default token stands for none).
bool hasOwner(const engine::HttpClient::OwnerToken& owner) {
  const engine::HttpClient::OwnerToken none;
  // Compares which object the tokens track, not whether it still lives. An owner that has died
  // therefore still counts as given, while a default token is equivalent to `none`.
  return owner.owner_before(none) || none.owner_before(owner);
}

// Status and picture of fetched bytes: bytes that do not decode are no picture.
void decodeAnswer(const std::string& address, int status, const std::string& bytes,
                  const PictureTransfers::Answer& done) {
  engine::PixelImage picture;
  if (status == kOk) {
    std::string error;
    if (!engine::decodeImage(bytes, picture, error)) {
      Log::w("picture %s: not a picture (%s)", address.c_str(), error.c_str());
      // A 200 whose bytes do not decode becomes 0, and the picture is emptied of whatever the
      // decoder may have left, so status 200 always means a decoded picture.
      status = kFailed;
      picture = {};
    }
  }
  done(status, picture);
}

}  // namespace

PictureTransfers::PictureTransfers(engine::Scheduler& scheduler, const engine::SearchPaths& paths,
                                   engine::HttpSettings http)
    : scheduler_(scheduler), paths_(paths), http_(http) {
  scheduler_.scheduleUpdate([this](float) { http_.poll(); }, alive_, 0);
}

PictureTransfers::~PictureTransfers() {
  // Clears the installed pointer only if it is this object, so destroying older transfers leaves
  // newly installed ones in place.
  if (installedTransfers() == this) installedTransfers() = nullptr;
  scheduler_.unscheduleUpdate(alive_.get());
}

void PictureTransfers::install(PictureTransfers* transfers) {
  installedTransfers() = transfers;
}

PictureTransfers* PictureTransfers::installed() {
  return installedTransfers();
}

size_t PictureTransfers::pending() const {
  return http_.pending() + filesPending_;
}

void PictureTransfers::fetch(const std::string& address, Answer done,
                             engine::HttpClient::OwnerToken owner) {
  // Must be tested here: the wrapper built below is never empty, so fetchBytes would not notice a
  // missing callback.
  if (!done) return;
  fetchBytes(
      address,
      [address, done = std::move(done)](int status, const std::string& bytes) {
        decodeAnswer(address, status, bytes, done);
      },
      std::move(owner));
}

void PictureTransfers::fetchBytes(const std::string& address, BytesAnswer done,
                                  engine::HttpClient::OwnerToken owner) {
  if (!done) return;
  if (startsWith(address, "http://") || startsWith(address, "https://")) {
    http_.get(
        address,
        [address, done = std::move(done)](const engine::HttpResponse& r) {
          if (!r.ok) Log::w("picture %s: %s", address.c_str(), r.error.c_str());
          // The body is passed on whatever the status, so a caller must go by the status. A failed
          // transfer reports 0 rather than an HTTP status.
          done(r.ok ? static_cast<int>(r.status) : kFailed, r.body);
        },
        owner);
    return;
  }
  // A local picture: answered on the next frame, as a transfer would be.
  const std::string path =
      startsWith(address, "file://") ? address.substr(7) : paths_.fullPath(address);
  ++filesPending_;
  // A default token also reports expired(), so without this flag each request made without an
  // owner would be dropped below.
  const bool owned = hasOwner(owner);
  std::weak_ptr<int> alive = alive_;
  scheduler_.scheduleOnce(
      [this, alive, owned, owner, path, address, done = std::move(done)](float) {
        // Must come first: the next line touches a member, and the transfers may have been
        // destroyed since the request.
        if (!alive.lock()) return;
        // Counted down before the owner test, so a dropped request does not stay in pending().
        --filesPending_;
        if (owned && owner.expired()) return;
        if (path.empty()) {
          Log::w("picture %s: no such file", address.c_str());
          done(kNoFile, {});
          return;
        }
        deliverFile(path, done);
      },
      alive_, 0.0f);
}

void PictureTransfers::deliverFile(const std::string& path, const BytesAnswer& done) const {
  // Binary mode keeps the encoded bytes unchanged on platforms that translate line ends. A file
  // that cannot be opened by now is answered with 404 too.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::w("picture %s: no such file", path.c_str());
    done(kNoFile, {});
    return;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  done(kOk, bytes.str());
}

std::shared_ptr<UrlImageDownloader> UrlImageDownloader::create(PictureTransfers* transfers) {
  // The installed transfers are looked up at creation, so a later install() does not reach this
  // object.
  return std::make_shared<UrlImageDownloader>(transfers ? transfers
                                                        : PictureTransfers::installed());
}

void UrlImageDownloader::downloadImageFromWeb(const std::string& address, Callback callback,
                                              int tag, engine::HttpClient::OwnerToken owner) {
  if (!callback) return;
  // Without transfers the request ends at the log line and the callback is not run.
  if (!transfers_) {
    Log::w("picture %s: no picture downloader in this run", address.c_str());
    return;
  }
  transfers_->fetch(
      address,
      [callback = std::move(callback), tag](int status, const engine::PixelImage& picture) {
        callback(status, tag, picture);
      },
      std::move(owner));
}

std::shared_ptr<engine::Texture> cachePicture(const std::string& key,
                                              const engine::PixelImage& picture) {
  engine::TextureCache* cache = engine::director().textureCache();
  if (!cache || key.empty() || picture.width <= 0 || picture.height <= 0) return nullptr;
  return cache->addPixels(key, picture);
}
