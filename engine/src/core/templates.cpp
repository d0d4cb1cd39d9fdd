#include "engine/core/templates.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "node_lifecycle.h"
#include "template_notation.h"

namespace engine {
namespace {

using nlohmann::json;

std::unordered_map<std::string, Node*>& cache() {
  static auto* c = new std::unordered_map<std::string, Node*>;
  return *c;
}

std::string AssetsDir() {
  if (Engine::Exists() && !Engine::Get().def().assetsDir.empty()) return Engine::Get().def().assetsDir;
  return std::string(BT_SOURCE_DIR) + "/assets";
}

bool SafeResourcePath(std::string_view path) {
  // Resource paths are relative and stay inside the assets folder.
  if (path.empty() || path.front() == '/') return false;
  return path.find("..") == std::string_view::npos && path.find('\\') == std::string_view::npos;
}

void ReadRect(const json& j, RectTransform& r, LoadContext& ctx) {
  LoadContext::FieldScope scope(ctx, "rect");
  if (!j.is_object()) return ctx.Fail("expected an object, found " + DescribeJson(j));
  bool stretch = false;
  if (ctx.Bool(j, "stretch", stretch) && stretch) {
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
  }
  auto read = [&](const char* key, auto& out) {
    if (auto it = j.find(key); it != j.end()) {
      LoadContext::FieldScope field(ctx, key);
      FieldTraits<std::remove_reference_t<decltype(out)>>::Read(*it, out, ctx);
      return true;
    }
    return false;
  };
  read("anchorMin", r.anchorMin);
  read("anchorMax", r.anchorMax);
  if (read("anchor", r.anchorMin)) r.anchorMax = r.anchorMin;
  read("pivot", r.pivot);
  read("pos", r.anchoredPosition);
  read("size", r.sizeDelta);
  read("scale", r.localScale);
  read("rotation", r.localEuler);
  read("z", r.z);
}

// The text without the blanks between its tokens, parsed: the JSON reader takes many times longer to
// skip a blank than this loop does, and templates are half indentation. A blank between two other
// characters that are not punctuation stays (as one space), so "1 2" does not become "12".
json ParseTemplateJson(std::string_view text) {
  auto punctuation = [](char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"';
  };
  auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  std::string packed(text.size(), '\0');
  char* out = packed.data();
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    char c = *p;
    if (blank(c)) {
      while (p < end && blank(*p)) ++p;
      if (out != packed.data() && p < end && !punctuation(out[-1]) && !punctuation(*p)) *out++ = ' ';
      continue;
    }
    *out++ = *p++;
    if (c != '"') continue;
    while (p < end && *p != '"') {  // a text goes through as it is, escapes included
      if (*p == '\\' && p + 1 < end) *out++ = *p++;
      *out++ = *p++;
    }
    if (p < end) *out++ = *p++;
  }
  packed.resize(static_cast<size_t>(out - packed.data()));
  return json::parse(packed, nullptr, false);
}

Node* BuildNode(const json& j, LoadContext& ctx, const std::string& parentPath, int depth);
Node* BuildFile(const std::string& key, bool readPlacedAhead = false);

// While a scene is built on the main thread, two helper threads read and parse the JSON of the
// templates it places, a few files ahead, so that parsing overlaps building. Only file text and JSON
// are handled off the main thread; nodes, log lines and errors stay on it, in their usual order.
class ReadAhead {
 public:
  struct Document {
    bool found = false;  // the file could be read
    json doc;            // discarded when it is not valid JSON
  };

  ReadAhead(std::vector<std::string> keys, std::vector<std::string> files) {
    for (size_t i = 0; i < keys.size(); ++i)
      slots_.push_back({std::move(keys[i]), std::move(files[i]), State::Waiting, {}});
    try {
      for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // No thread to spare: what no helper reads, the main thread reads when it gets there.
    }
  }
  ~ReadAhead() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    for (auto& w : workers_) w.join();
  }
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  /// The document of `key` when it is one read ahead and not yet taken (waiting for it if need be).
  std::optional<Document> Take(const std::string& key) {
    std::unique_lock lock(mutex_);
    auto slot = std::find_if(slots_.begin(), slots_.end(),
                             [&](const Slot& s) { return s.key == key && s.state != State::Taken; });
    if (slot == slots_.end()) return std::nullopt;
    if (slot->state == State::Waiting) {  // not started yet: read it here
      slot->state = State::Working;
      lock.unlock();
      Document d = Read(slot->file);
      lock.lock();
      slot->document = std::move(d);
    } else {
      changed_.wait(lock, [&] { return slot->state == State::Done; });
    }
    slot->state = State::Taken;
    ++taken_;
    Document out = std::move(slot->document);
    lock.unlock();
    changed_.notify_all();
    return out;
  }

 private:
  static constexpr int kWorkers = 2;
  static constexpr size_t kAhead = 3;  // parsed documents waiting at most: bounds the memory held
  enum class State { Waiting, Working, Done, Taken };
  struct Slot {
    std::string key, file;
    State state = State::Waiting;
    Document document;
  };

  static Document Read(const std::string& file) {
    Document d;
    try {
      std::ifstream in(file, std::ios::binary);
      if (!in) return d;
      std::ostringstream text;
      text << in.rdbuf();
      d.found = true;
      d.doc = ParseTemplateJson(text.str());
    } catch (const std::exception&) {
      d.doc = json(json::value_t::discarded);  // out of memory: reported like a damaged file
    }
    return d;
  }

  void Work() {
    std::unique_lock lock(mutex_);
    while (true) {
      Slot* next = nullptr;
      changed_.wait(lock, [&] {
        if (stop_) return true;
        for (size_t i = 0; i < slots_.size() && i < taken_ + kAhead; ++i)
          if (slots_[i].state == State::Waiting) {
            next = &slots_[i];
            return true;
          }
        return std::none_of(slots_.begin(), slots_.end(),
                            [](const Slot& s) { return s.state == State::Waiting; });
      });
      if (stop_ || !next) return;
      next->state = State::Working;
      lock.unlock();
      Document d = Read(next->file);
      lock.lock();
      next->document = std::move(d);
      next->state = State::Done;
      changed_.notify_all();
    }
  }

  std::vector<Slot> slots_;
  size_t taken_ = 0;
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::thread> workers_;
};

ReadAhead* readAhead = nullptr;

// The templates a document places, in building order, each once.
void CollectPlaced(const json& j, std::vector<std::string>& out, int depth) {
  if (!j.is_object() || depth > 64) return;
  if (auto t = j.find("template"); t != j.end()) {
    if (t->is_string() && std::find(out.begin(), out.end(), t->get_ref<const std::string&>()) == out.end())
      out.push_back(t->get<std::string>());
    return;
  }
  if (auto c = j.find("children"); c != j.end() && c->is_array())
    for (const auto& child : *c) CollectPlaced(child, out, depth + 1);
}

// While a tree is built for a single use (Templates::Build), a template it places is built straight
// into it the first time, neither cached nor copied; placed again, it is loaded and copied as usual.
std::vector<std::string>* placedOnce = nullptr;

// The tree for a {"template": ...} child: a copy of the cached prototype, or built straight.
Node* PlaceTemplate(const std::string& source) {
  if (placedOnce && !cache().contains(source) &&
      std::find(placedOnce->begin(), placedOnce->end(), source) == placedOnce->end()) {
    placedOnce->push_back(source);
    return BuildFile(source);
  }
  const Node* proto = Templates::Load(source);
  if (!proto) return nullptr;
  // Copy outside any scene: a placeholder prototype parent keeps the copy inert.
  Node* holder = NodeLifecycle::NewDetached("holder");
  Node* n = Instantiate(proto, holder);
  NodeLifecycle::Unlink(n);
  delete holder;
  return n;
}

void ApplyCommon(const json& j, Node* n, LoadContext& ctx) {
  bool active = true;
  if (ctx.Bool(j, "active", active)) NodeLifecycle::SetActiveSelf(n, active);
  if (auto it = j.find("rect"); it != j.end()) {
    if (it->is_array())
      ReadRect(RectLongForm(*it, ctx), n->rect(), ctx);
    else
      ReadRect(*it, n->rect(), ctx);  // already the long form: read in place, not copied
  }
}

void ReadComponent(const json& cj, Node* n, LoadContext& ctx) {
  if (!cj.is_object()) return ctx.Fail("expected a component {\"type\": ...}, found " + DescribeJson(cj));
  std::string typeName;
  if (!ctx.Text(cj, "type", typeName, true)) return;
  const ComponentType* type = ComponentRegistry::Find(typeName);
  if (!type || !type->create) return ctx.Fail("unknown component type " + typeName);
  Component* c = type->create();
  NodeLifecycle::AttachQuiet(n, c);
  LoadContext::FieldScope scope(ctx, typeName);
  const std::vector<const FieldInfo*> fields = type->AllFields();
  for (auto kv = cj.begin(); kv != cj.end(); ++kv) {
    if (kv.key() == "type" || kv.key() == "enabled") continue;
    auto f =
        std::find_if(fields.begin(), fields.end(), [&](const FieldInfo* f) { return f->name == kv.key(); });
    if (f == fields.end())
      ctx.Fail(typeName + " has no field " + kv.key());
    else
      (*f)->read(c, kv.value(), ctx);
  }
  bool enabled = true;
  if (ctx.Bool(cj, "enabled", enabled)) c->SetEnabled(enabled);
}

Node* BuildNode(const json& j, LoadContext& ctx, const std::string& parentPath, int depth) {
  ctx.field.clear();
  if (!j.is_object()) {
    ctx.nodePath = parentPath.empty() ? "(root)" : parentPath;
    ctx.Fail("a node must be an object, found " + DescribeJson(j));
    return nullptr;
  }
  if (depth > 64) {
    ctx.Fail("nesting too deep");
    return nullptr;
  }
  ctx.nodePath = parentPath.empty() ? "(root)" : parentPath + "/(unnamed)";
  std::string name;
  bool named = ctx.Text(j, "name", name);
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  ctx.nodePath = path.empty() ? "(root)" : path;

  if (j.contains("template")) {
    std::string source;
    if (!ctx.Text(j, "template", source, true)) return nullptr;
    Node* n = PlaceTemplate(source);
    if (!n) {
      LoadContext::FieldScope scope(ctx, "template");
      ctx.Fail("nested template " + source + " does not load");
      return nullptr;
    }
    if (named) n->SetName(name);
    ApplyCommon(j, n, ctx);
    ApplyTemplateSettings(j, n, ctx);
    return n;
  }

  if (!named) {
    if (!j.contains("name") || j["name"].is_null()) ctx.Fail("node without a name");
    return nullptr;
  }
  Node* n = NodeLifecycle::NewDetached(name);
  ApplyCommon(j, n, ctx);
  if (const json* tags = ctx.Member(j, "tags", json::value_t::array)) {
    for (size_t i = 0; i < tags->size(); ++i) {
      LoadContext::FieldScope scope(ctx, "tags[" + std::to_string(i) + "]");
      if ((*tags)[i].is_string())
        n->AddTag((*tags)[i].get<std::string>());
      else
        ctx.Fail("expected a text, found " + DescribeJson((*tags)[i]));
    }
  }
  ctx.Int(j, "layer", n->layer);
  ctx.Bool(j, "dontDestroyOnLoad", n->dontDestroyOnLoad);

  if (const json* components = ctx.Member(j, "components", json::value_t::array))
    for (const auto& cj : *components) {
      ctx.nodePath = path;
      ctx.field.clear();
      ReadComponent(cj, n, ctx);
    }
  if (const json* children = ctx.Member(j, "children", json::value_t::array))
    for (const auto& cj : *children) {
      Node* ch = BuildNode(cj, ctx, path, depth + 1);
      if (ch) NodeLifecycle::Link(ch, n, nullptr);
      ctx.nodePath = path;
      ctx.field.clear();
    }
  return n;
}

}  // namespace

std::string Templates::ResourcePath(std::string_view path, std::string_view extension) {
  return AssetsDir() + "/" + std::string(path) + std::string(extension);
}

bool Templates::ReadText(std::string_view path, std::string& out) {
  if (!SafeResourcePath(path)) return false;
  std::ifstream in(AssetsDir() + "/" + std::string(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

namespace {

Node* BuildParsed(const json& j, const std::string& file) {
  if (j.is_discarded()) {
    Log::Error("template error:", file + ": not valid JSON");
    return nullptr;
  }
  LoadContext ctx;
  ctx.file = file;
  Node* root = BuildNode(j, ctx, "", 0);
  ctx.root = root;
  if (root)
    for (auto& resolve : ctx.late) resolve();
  if (!ctx.errors.empty() || !root) {
    // One error line names the file, the node and the field of the first problem; the rest are detail.
    std::string first = ctx.errors.empty() ? "(root): does not load" : ctx.errors.front();
    std::string more = ctx.errors.size() > 1 ? " (" + std::to_string(ctx.errors.size() - 1) + " more)" : "";
    Log::Error("template error:", file + " node " + first + more);
    for (size_t i = 1; i < ctx.errors.size() && i < 10; ++i)
      Log::Debug("template detail:", file + " node " + ctx.errors[i]);
    if (root) delete root;  // never half-built
    return nullptr;
  }
  return root;
}

// Reads and builds one template file; null (logged) when it is missing, damaged or includes itself.
// With `readPlacedAhead`, the templates the file places are read ahead while it is built.
Node* BuildFile(const std::string& key, bool readPlacedAhead) {
  std::optional<ReadAhead::Document> ahead = readAhead ? readAhead->Take(key) : std::nullopt;
  std::string text;
  if (!SafeResourcePath(key) || !(ahead ? ahead->found : Templates::ReadText(key + ".json", text))) {
    Log::Error("template not found:", key);
    return nullptr;
  }
  static std::vector<std::string> loading;  // a template that includes itself must not recurse forever
  if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
    Log::Error("template error:", key + " includes itself");
    return nullptr;
  }
  json doc = ahead ? std::move(ahead->doc) : ParseTemplateJson(text);
  text = std::string();
  std::unique_ptr<ReadAhead> placed;
  if (readPlacedAhead && !readAhead && std::thread::hardware_concurrency() > 1) {
    std::vector<std::string> keys, files;
    CollectPlaced(doc, keys, 0);
    std::erase_if(keys, [](const std::string& k) { return cache().contains(k) || !SafeResourcePath(k); });
    for (const auto& k : keys) files.push_back(Templates::ResourcePath(k, ".json"));
    if (!keys.empty()) placed = std::make_unique<ReadAhead>(std::move(keys), std::move(files));
  }
  ReadAhead* outer = placed ? std::exchange(readAhead, placed.get()) : readAhead;
  loading.push_back(key);
  Node* tree = BuildParsed(doc, key);
  loading.pop_back();
  readAhead = outer;
  return tree;
}

}  // namespace

const Node* Templates::Load(std::string_view path) {
  std::string key(path);
  auto& c = cache();
  if (auto it = c.find(key); it != c.end()) return it->second;
  Node* proto = BuildFile(key);
  if (proto) c[key] = proto;
  return proto;
}

Node* Templates::Parse(const std::string& text, const std::string& file) {
  return BuildParsed(ParseTemplateJson(text), file);
}

Node* Templates::Build(std::string_view path) {
  std::vector<std::string> placed;
  std::vector<std::string>* outer = std::exchange(placedOnce, &placed);
  Node* tree = BuildFile(std::string(path), true);
  placedOnce = outer;
  return tree;
}

Node* Templates::Instantiate(std::string_view path, Node* parent) {
  const Node* proto = Load(path);
  return proto ? engine::Instantiate(proto, parent) : nullptr;
}

void Templates::ClearCache() {
  for (auto& [k, n] : cache()) delete n;
  cache().clear();
}

}  // namespace engine
