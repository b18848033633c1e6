/*
 * Builds a texture from encoded bytes through the derived renderer's createTexture, which also
 * receives the placeholder when reading or decoding fails.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/ImageFile.h"

namespace engine {

std::shared_ptr<Texture> Renderer::createTextureLater(EncodedReader read, int width, int height,
                                                      std::string name) {
  PixelImage image;
  // Stays the logged reason when `read` is null or returns nothing, as decodeImage is then
  // skipped.
  std::string error = "cannot be read";
  const std::string encoded = read ? read() : std::string();
  if (!encoded.empty() && decodeImage(encoded, image, error)) return createTexture(image);
  ENGINE_LOG_E("picture \"%s\": %s; showing a placeholder", name.c_str(), error.c_str());
  return createTexture(makeSolidImage(width, height, {255, 0, 255, 255}));
}

}  // namespace engine
