// rt_datafile.cpp -- value-by-value reading of data files.

#include "rt_datafile.h"

#include "rt_format.h"

namespace rt {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }
}  // namespace

DataFile::DataFile(std::string name, std::string content) : name_(std::move(name)) {
  // A Ctrl-Z byte ends a file written on older systems.
  size_t z = content.find('\x1a');
  if (z != std::string::npos) content.resize(z);
  // The byte-order mark some editors put before the first line is no value.
  if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.erase(0, 3);
  data_ = std::move(content);
}

void DataFile::skipBlanks() {
  while (!atEnd() && isBlank(data_[pos_])) ++pos_;
}

void DataFile::skipSpace() {
  while (!atEnd() && (isBlank(data_[pos_]) || isLineEnd(data_[pos_]))) {
    if (data_[pos_] == '\n') ++line_;
    ++pos_;
  }
}

void DataFile::endField() {
  skipBlanks();
  if (!atEnd() && data_[pos_] == ',') ++pos_;
}

bool DataFile::eof() const {
  for (size_t i = pos_; i < data_.size(); ++i)
    if (!isBlank(data_[i]) && !isLineEnd(data_[i])) return false;
  return true;
}

DataFile::Result DataFile::readNumber(double& value, std::string& text) {
  skipSpace();
  if (atEnd()) return Result::End;
  if (data_[pos_] == ',') {  // an empty field
    ++pos_;
    value = 0;
    return Result::Ok;
  }
  size_t start = pos_;
  while (!atEnd() && data_[pos_] != ',' && !isBlank(data_[pos_]) && !isLineEnd(data_[pos_])) ++pos_;
  text = data_.substr(start, pos_ - start);
  if (!rt_parseNumber(text, value)) return Result::NotANumber;
  endField();
  return Result::Ok;
}

DataFile::Result DataFile::readText(std::string& value) {
  skipSpace();
  if (atEnd()) return Result::End;
  value.clear();
  if (data_[pos_] == '"') {
    ++pos_;
    while (!atEnd() && data_[pos_] != '"' && !isLineEnd(data_[pos_])) value.push_back(data_[pos_++]);
    if (!atEnd() && data_[pos_] == '"') ++pos_;
    // Anything after the closing quote up to the separator is dropped.
    while (!atEnd() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
    if (!atEnd() && data_[pos_] == ',') ++pos_;
    return Result::Ok;
  }
  while (!atEnd() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) value.push_back(data_[pos_++]);
  while (!value.empty() && isBlank(value.back())) value.pop_back();
  if (!atEnd() && data_[pos_] == ',') ++pos_;
  return Result::Ok;
}

}  // namespace rt
