#include "store/SharedObject.h"

#include "core/Log.h"
#include "store/Backend.h"
#include "store/JsonText.h"
#include "store/Registry.h"

namespace store {

using nlohmann::json;

SharedObject::SharedObject(std::string name, std::shared_ptr<Backend> backend)
    : name_(std::move(name)), backend_(std::move(backend)) {
  load();
}

void SharedObject::load() {
  ReadResult saved = backend_->read(name_);
  switch (saved.status) {
    case ReadResult::Status::Missing: return;
    case ReadResult::Status::Unreadable:
      // Not damaged, only out of reach for now: the save stays where it is and
      // this run must not replace it with an empty record.
      mustNotWrite_ = true;
      core::trace("store: " + name_ +
                  " could not be read; it is left as it is and the store runs in memory for this run");
      return;
    case ReadResult::Status::Ok: {
      ParsedJson parsed = parseJsonText(saved.text);
      if (parsed.ok() && parsed.value.is_object()) {
        data_ = std::move(parsed.value);
        return;
      }
      core::trace("store: " + name_ + (parsed.ok() ? " does not hold a JSON record" : " " + parsed.problem));
      break;
    }
    case ReadResult::Status::Misplaced: break;
  }
  if (!backend_->setAside(name_)) {
    mustNotWrite_ = true;
    core::trace("store: " + name_ + " runs in memory only, so the damaged save is not overwritten");
  }
}

json SharedObject::get(const std::string& key) const {
  auto it = data_.find(key);
  return it == data_.end() ? json() : *it;
}

bool SharedObject::has(const std::string& key) const { return data_.contains(key); }

void SharedObject::set(const std::string& key, json value) { data_[key] = std::move(value); }

void SharedObject::erase(const std::string& key) { data_.erase(key); }

void SharedObject::clear() { data_ = json::object(); }

bool SharedObject::isEmpty() const { return data_.empty(); }

bool SharedObject::flush() {
  if (mustNotWrite_) return false;
  if (!data_.is_object()) {
    // data() handed out a reference; someone replaced the record with a non-record.
    core::trace("store: " + name_ + " is not a record; not saved");
    return false;
  }
  // Invalid UTF-8 in a text is replaced rather than thrown out of the flush.
  const std::string text = data_.dump(1, '\t', false, json::error_handler_t::replace);
  if (!backend_->write(name_, text)) {
    if (!saveFailing_) core::trace("store: cannot save " + name_ + "; the last saved state is kept");
    saveFailing_ = true;
    return false;
  }
  saveFailing_ = false;
  return true;
}

}  // namespace store
