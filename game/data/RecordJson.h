#pragma once
// Reading and writing a persisted record as JSON text; specialised per record type with
//   static std::string Write(const T&);
//   static bool Read(std::string_view text, T& out, std::string& error, std::vector<std::string>* warnings);
template <class T>
struct RecordJson;
