#pragma once
// What a read of the records file reports when it cannot give what was asked: the one error of
// the store. A read either gives its value or this error; it never gives an empty list, a 0 or
// an id in place of a failure. The window or the command decides what the user is told, and
// the text is there for them to show.

#include <optional>
#include <string>
#include <utility>

namespace morvelt {

enum class TRecordsErrorKind {
  kNotOpen,        // no records file is open
  kBusy,           // another program holds the file locked
  kFailed,         // the file could not be read (damaged, removed, out of memory)
  kNoRecord,       // no person with that id
  kUnusableBirth,  // the person's birth cannot be charted: field names the stored value
};

struct TRecordsError {
  TRecordsErrorKind kind = TRecordsErrorKind::kFailed;
  // The message for the user, in the program's language; names the file or the field.
  std::string text;
  // For kUnusableBirth: the column whose stored value is unusable ("DateEvento", "DST", "TZ",
  // "Lat", "Lon", "Id_EventoNatal", "Id_LugarGeo").
  std::string field;
};

// The value of a read, or the error that stopped it.
template <class T>
class TRead {
 public:
  TRead(T value) : value_(std::move(value)) {}
  TRead(TRecordsError error) : error_(std::move(error)) {}

  explicit operator bool() const { return value_.has_value(); }
  bool has_value() const { return value_.has_value(); }
  // Asking a failed read for its value throws std::bad_optional_access: never a made-up value.
  T& operator*() & { return value_.value(); }
  const T& operator*() const& { return value_.value(); }
  // Of a read just made (a loop over *store.list()): the value itself, which lives as long as
  // the loop, not a reference into the read that ends with the statement.
  T operator*() && { return std::move(value_.value()); }
  T* operator->() { return &value_.value(); }
  const T* operator->() const { return &value_.value(); }
  // Only when there is no value.
  const TRecordsError& error() const { return *error_; }

  // The read gave exactly this value.
  friend bool operator==(const TRead& read, const T& value) { return read && *read == value; }

 private:
  std::optional<T> value_;
  std::optional<TRecordsError> error_;
};

// For a window filling what it shows: the value, or — once the user has been told why through
// tell — fallback (the window then shows nothing rather than something made up).
template <class T, class Tell>
T valueOrTold(TRead<T> read, Tell&& tell, T fallback = T{}) {
  if (read) return std::move(*read);
  tell(read.error().text);
  return fallback;
}

}  // namespace morvelt
