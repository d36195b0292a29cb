#pragma once
// Writing and strictly reading the save file's binary object stream (see
// object_stream_format.h): a dictionary from text keys to values, where a
// value is null, a bool, a number, a text, a nested dictionary or an array
// of values. JSON objects are dictionaries (member order kept), arrays are
// object arrays, integers are 64-bit, other numbers doubles.
//
// The reader instantiates nothing but that subset: any other record, class,
// primitive kind, a reference to a missing object, a cycle, nesting deeper
// than kMaxDepth, counts beyond the limits, a truncated stream or bytes after
// the end raise runtime::FormatError, never anything undefined.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace extensions::object_stream {

// The stream of one dictionary. runtime::FormatError when `dictionary` is not
// a JSON object or nests deeper than kMaxDepth.
std::vector<uint8_t> WriteDictionary(const nlohmann::ordered_json& dictionary);

// The stream of any value of the subset but null: a dictionary, an array, a
// text, a bool or a number as the root. runtime::FormatError for null or
// nesting deeper than kMaxDepth.
std::vector<uint8_t> WriteValue(const nlohmann::ordered_json& value);

// The dictionary of a stream; runtime::FormatError when the bytes are not a
// well-formed stream of that subset, or its root is not a dictionary.
nlohmann::ordered_json ReadDictionary(std::string_view bytes);
// The root value of a stream, whichever kind of the subset it is.
nlohmann::ordered_json ReadValue(std::string_view bytes);

}  // namespace extensions::object_stream
