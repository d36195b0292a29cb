/*
 * Reads and writes the one-line version text. Both directions apply the file-name rule, because
 * the version ends up inside file names.
 */
#include "platform/assets/version_file.h"

#include "platform/assets/file_name.h"
#include "platform/assets/format_error.h"
#include "platform/assets/text_trim.h"

namespace assets {

std::string ParseVersionFile(std::string_view text) {
  // The mark goes first because TrimAsciiSpace does not count its bytes as space and would stop
  // there. A mark followed by " 1.2\r\n" gives "1.2".
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string_view version = TrimAsciiSpace(text);
  if (version.empty()) throw FormatError("version file: empty");
  // The version becomes part of the manifest's and the hash file's names.
  if (version.size() > kMaxVersionBytes) {
    throw FormatError("version file: a version of " + std::to_string(version.size()) + " bytes, more than " +
                      std::to_string(kMaxVersionBytes));
  }
  RequireValidFileName(version, "version file");
  return std::string(version);
}

std::string WriteVersionFile(std::string_view version) {
  RequireValidFileName(version, "version");
  return std::string(version) + "\n";
}

}  // namespace assets
