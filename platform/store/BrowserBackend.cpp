#ifdef __EMSCRIPTEN__
#include "store/BrowserBackend.h"

#include <emscripten.h>

#include <vector>

#include "core/Log.h"
#include "store/DamagedName.h"

// localStorage may be missing or refuse access (private windows, blocked
// cookies); every call catches that and answers as "not available".

// Byte length of the item's UTF-8 text; -1 when there is no item, -2 when
// localStorage cannot be used.
// clang-format off
EM_JS(int, vantrel_storage_length, (const char* key), {
  try {
    var value = window.localStorage.getItem(UTF8ToString(key));
    if (value === null) return -1;
    return lengthBytesUTF8(value);
  } catch (e) {
    console.warn("store: localStorage unavailable: " + e);
    return -2;
  }
});
// clang-format on

// clang-format off
EM_JS(int, vantrel_storage_copy, (const char* key, char* buffer, int size), {
  try {
    var value = window.localStorage.getItem(UTF8ToString(key));
    if (value === null) return 0;
    stringToUTF8(value, buffer, size);
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// clang-format off
EM_JS(int, vantrel_storage_set, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    console.warn("store: cannot write " + UTF8ToString(key) + ": " + e);
    return 0;
  }
});
// clang-format on

// clang-format off
EM_JS(int, vantrel_storage_exists, (const char* key), {
  try {
    return window.localStorage.getItem(UTF8ToString(key)) === null ? 0 : 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// Copies the item to its new key before removing it, so a failure keeps it.
// clang-format off
EM_JS(int, vantrel_storage_move, (const char* from, const char* to), {
  try {
    var storage = window.localStorage;
    var value = storage.getItem(UTF8ToString(from));
    if (value === null) return 0;
    storage.setItem(UTF8ToString(to), value);
    storage.removeItem(UTF8ToString(from));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

namespace store {

std::string BrowserBackend::itemKey(const std::string& name) { return "vantrel/" + name; }

ReadResult BrowserBackend::read(const std::string& name) {
  const std::string key = itemKey(name);
  const int length = vantrel_storage_length(key.c_str());
  if (length == -1) return {ReadResult::Status::Missing, {}};
  if (length < 0) {
    // Nothing can be saved either; the store runs in memory for this visit.
    core::trace("store: localStorage is not available; " + name + " starts empty");
    return {ReadResult::Status::Missing, {}};
  }
  std::vector<char> buffer(size_t(length) + 1);
  if (!vantrel_storage_copy(key.c_str(), buffer.data(), int(buffer.size()))) {
    core::trace("store: cannot read " + key);
    return {ReadResult::Status::Unreadable, {}};
  }
  return {ReadResult::Status::Ok, std::string(buffer.data(), size_t(length))};
}

bool BrowserBackend::write(const std::string& name, const std::string& text) {
  // setItem replaces the item in one step, so the old text survives a failure.
  return vantrel_storage_set(itemKey(name).c_str(), text.c_str()) == 1;
}

bool BrowserBackend::setAside(const std::string& name) {
  const std::string key = itemKey(name);
  const std::string aside =
      damagedName(key, [](const std::string& candidate) { return vantrel_storage_exists(candidate.c_str()) == 1; });
  if (!vantrel_storage_move(key.c_str(), aside.c_str())) {
    core::trace("store: cannot move aside damaged " + key);
    return false;
  }
  core::trace("store: damaged " + key + " kept as " + aside + "; the store starts empty");
  return true;
}

}  // namespace store
#endif  // __EMSCRIPTEN__
