// The save-text codecs scripts reach: GzipCompression and LZWCompression.
#include "runtime/codecs/gzip_compression.h"
#include "runtime/codecs/lzw_compression.h"
#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"

namespace binding::types {

// The default constructor is bound although both working members are static, so scripts can also
// create an instance.
BindingTable GzipCompressionTable() {
  return Class<GzipCompression>("GzipCompression")
      .Ctor<>()
      .Static<&GzipCompression::Compress>("Compress")
      .Static<&GzipCompression::Decompress>("Decompress")
      .Build();
}

// The statics are bound by address without wrappers, so each name must stay a single function: an
// overload added to the class would make the address ambiguous and stop the build.
BindingTable LZWCompressionTable() {
  return Class<LZWCompression>("LZWCompression")
      .Ctor<>()
      .Static<&LZWCompression::Compress>("Compress")
      .Static<&LZWCompression::CompressToString>("CompressToString")
      .Static<&LZWCompression::DecompressByString>("DecompressByString")
      .Static<&LZWCompression::Decompress>("Decompress")
      .Build();
}

}  // namespace binding::types
