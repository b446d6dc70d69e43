#include "engine/ui/PhraseSegmenter.h"

#include <mecab.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {

constexpr const char* kDebianDictionary = "/var/lib/mecab/dic/ipadic-utf8";
// Enough for every text of a few screens; the cache starts over beyond it.
constexpr std::size_t kCacheLimit = 2048;

struct ModelDeleter {
    void operator()(MeCab::Model* m) const { MeCab::deleteModel(m); }
};
using ModelPtr = std::shared_ptr<MeCab::Model>;

bool IsUtf8Dictionary(const MeCab::Model& model) {
    const MeCab::DictionaryInfo* info = model.dictionary_info();
    if (!info || !info->charset) return false;
    std::string cs = info->charset;
    for (char& c : cs) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return cs == "utf-8" || cs == "utf8";
}

// Loading a dictionary maps it into memory and takes milliseconds: it is
// done once per process for each set of arguments, failures included.
ModelPtr LoadModel(const std::string& arg, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, std::pair<ModelPtr, std::string>> models;
    std::lock_guard lock(mutex);
    auto it = models.find(arg);
    if (it == models.end()) {
        ModelPtr model(MeCab::createModel(arg.c_str()), ModelDeleter());
        std::string why;
        if (!model) {
            const char* e = MeCab::getLastError();
            why = e && *e ? e : "the dictionary could not be opened";
        } else if (!IsUtf8Dictionary(*model)) {
            why = "the dictionary is not in UTF-8";
            model.reset();
        }
        it = models.emplace(arg, std::make_pair(std::move(model), std::move(why))).first;
    }
    error = it->second.second;
    return it->second.first;
}

void NoteUnavailable(const std::string& why) {
    static std::atomic<bool> said{false};
    if (said.exchange(true)) return;
    std::fprintf(stderr, "zanbel: no phrase dictionary for line breaks (%s); lines break without phrases\n",
                 why.c_str());
}

std::string_view Field(std::string_view csv, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t comma = csv.find(',', start);
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
    }
    const std::size_t end = csv.find(',', start);
    return csv.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// How a word joins the phrase before it.
enum class Join {
    Start,     // begins a phrase (a content word)
    Attach,    // belongs to the phrase before (a function word, a suffix, a closing mark)
    Compound,  // a noun: joins a noun before it, else begins a phrase
    Open,      // an opening bracket: begins a phrase that the next word joins
};

struct Word {
    Join join;
    bool nounLike;  // a following noun compounds with it
};

// The IPA dictionary's parts of speech (features: part, sub-part 1, 2, 3,
// conjugation type, form, base form, ...).
Word Classify(std::string_view feature, std::string_view surface) {
    const std::string_view pos = Field(feature, 0);
    const std::string_view sub = Field(feature, 1);
    if (pos == "助詞" || pos == "助動詞") return {Join::Attach, false};
    if (pos == "記号") {
        if (sub == "括弧開") return {Join::Open, false};
        if (sub == "アルファベット") return {Join::Compound, true};
        // ・ × ＋ and the like join the nouns on both sides (「レオナルド・ダ・ヴィンチ」, 「2＋1」);
        // closing brackets, stops, commas, ？ and ！ end the phrase before them
        if (sub == "一般" && surface != "？" && surface != "！" && surface != "?" && surface != "!" && surface != "…")
            return {Join::Attach, true};
        return {Join::Attach, false};
    }
    if (pos == "名詞") {
        if (sub == "接尾") return {Join::Attach, true};  // 〜年, 〜人, 〜的, 〜さん
        if (sub == "非自立") {
            // の and ん that make a noun of what precedes, and the stems of よう / そう
            if (surface == "の" || surface == "ん" || Field(feature, 2) == "助動詞語幹") return {Join::Attach, false};
            return {Join::Start, true};  // こと, もの, ため: formal nouns begin a phrase
        }
        if (sub == "動詞非自立的") return {Join::Attach, false};
        return {Join::Compound, true};
    }
    if (pos == "動詞") {
        if (sub == "非自立" || sub == "接尾") return {Join::Attach, false};  // 〜ている, 呼ば+れる
        return {Join::Start, false};
    }
    if (pos == "形容詞") {
        if (sub == "非自立" || sub == "接尾") return {Join::Attach, false};
        return {Join::Start, false};
    }
    if (pos == "接頭詞") return {Join::Open, true};  // お〜, 第〜, 約〜 begin what follows
    return {Join::Start, false};  // adverbs, adnominals, conjunctions, interjections, fillers
}

// Valid UTF-8 without NUL for the analyser: every other byte becomes '?'
// in place, so offsets stay those of the text.
std::string Sanitised(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size();) {
        const auto b0 = static_cast<unsigned char>(out[i]);
        std::size_t len = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
        bool ok = len > 0 && i + len <= out.size() && b0 != 0 && b0 != 0xC0 && b0 != 0xC1 && b0 < 0xF5;
        for (std::size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(out[i + k]) & 0xC0) == 0x80;
        if (ok && len == 3) {
            const auto b1 = static_cast<unsigned char>(out[i + 1]);
            ok = !(b0 == 0xE0 && b1 < 0xA0) && !(b0 == 0xED && b1 >= 0xA0);  // overlong, surrogates
        }
        if (ok && len == 4) {
            const auto b1 = static_cast<unsigned char>(out[i + 1]);
            ok = !(b0 == 0xF0 && b1 < 0x90) && !(b0 == 0xF4 && b1 >= 0x90);
        }
        if (!ok) {
            out[i] = '?';
            ++i;
        } else {
            i += len;
        }
    }
    return out;
}

}  // namespace

struct PhraseSegmenter::Analyser {
    ModelPtr model;
    std::unique_ptr<MeCab::Tagger> tagger;
    std::unique_ptr<MeCab::Lattice> lattice;

    static std::unique_ptr<Analyser> Open(const std::vector<std::string>& args) {
        std::string why;
        for (const std::string& arg : args) {
            ModelPtr model = LoadModel(arg, why);
            if (!model) continue;
            auto a = std::make_unique<Analyser>();
            a->model = std::move(model);
            a->tagger.reset(a->model->createTagger());
            a->lattice.reset(a->model->createLattice());
            if (a->tagger && a->lattice) return a;
            why = "the analyser could not be set up";
        }
        NoteUnavailable(why);
        return nullptr;
    }

    std::vector<std::size_t> Segment(std::string_view paragraph) {
        std::vector<std::size_t> out;
        const std::string text = Sanitised(paragraph);
        lattice->set_sentence(text.data(), text.size());
        if (!tagger->parse(lattice.get())) return out;
        std::size_t previousEnd = 0;
        bool any = false, afterSpace = false, openBefore = false, nounBefore = false, sahenBefore = false;
        bool particleBefore = false;
        for (const MeCab::Node* node = lattice->bos_node(); node; node = node->next) {
            if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE || node->length == 0) continue;
            const auto start = static_cast<std::size_t>(node->surface - text.data());
            const std::size_t end = start + node->length;
            if (start > text.size() || end > text.size()) return {};  // not offsets into the text: use none
            const std::string_view feature = node->feature ? node->feature : "";
            Word w = Classify(feature, std::string_view(text.data() + start, node->length));
            // する after a verbal noun makes one verb of them: 「開業した」
            if (sahenBefore && Field(feature, 0) == "動詞" && Field(feature, 6) == "する") w = {Join::Attach, false};
            // A suffix follows a word, never a particle: after one it is a misread noun.
            if (particleBefore && Field(feature, 0) == "名詞" && Field(feature, 1) == "接尾") w = {Join::Start, true};
            const std::string_view surface(text.data() + start, node->length);
            // A parenthesis right after a noun glosses it: 「質（ち）は」 stays one phrase.
            const bool gloss = w.join == Join::Open && nounBefore && (surface == "（" || surface == "(");
            // Spaces the analyser skips lie between start and the previous
            // end; an ideographic space is a word of its own.
            const bool spaced = start > previousEnd;
            bool begins = false;
            if (any) {
                if (spaced || afterSpace) begins = true;
                else if (openBefore || w.join == Join::Attach) begins = false;
                else begins = !gloss && (w.join != Join::Compound || !nounBefore);
            }
            if (begins) {
                if (spaced) out.push_back(previousEnd);
                out.push_back(start);
            }
            any = true;
            afterSpace = Field(feature, 0) == "記号" && Field(feature, 1) == "空白";
            openBefore = w.join == Join::Open;
            nounBefore = w.nounLike;
            sahenBefore = Field(feature, 0) == "名詞" && Field(feature, 1) == "サ変接続";
            particleBefore = Field(feature, 0) == "助詞";
            previousEnd = end;
        }
        std::erase_if(out, [&](std::size_t b) { return b == 0 || b >= text.size(); });
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
};

PhraseSegmenter::PhraseSegmenter() : analyser_(Analyser::Open({"", std::string("-r /dev/null -d ") + kDebianDictionary})) {}

PhraseSegmenter::PhraseSegmenter(const std::string& dictionaryDir)
    : analyser_(Analyser::Open({"-r /dev/null -d " + dictionaryDir})) {}

PhraseSegmenter::~PhraseSegmenter() = default;

bool PhraseSegmenter::Available() const { return analyser_ != nullptr; }

const std::vector<std::size_t>& PhraseSegmenter::Boundaries(std::string_view paragraph) const {
    static const std::vector<std::size_t> kNone;
    if (!analyser_ || paragraph.empty()) return kNone;
    if (auto it = cache_.find(std::string(paragraph)); it != cache_.end()) return it->second;
    if (cache_.size() >= kCacheLimit) cache_.clear();
    return cache_.emplace(std::string(paragraph), analyser_->Segment(paragraph)).first->second;
}

std::string PhraseSegmenter::Marked(std::string_view paragraph, std::string_view separator) const {
    std::string out;
    std::size_t from = 0;
    for (std::size_t b : Boundaries(paragraph)) {
        out += paragraph.substr(from, b - from);
        out += separator;
        from = b;
    }
    out += paragraph.substr(from);
    return out;
}

}  // namespace engine
