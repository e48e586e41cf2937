// MarkupShape::measure: reads the markup once, token by token, and hands each token to the model of the
// tree builder (markup_tree_model.h) until a limit is passed.

#include "reader_extraction/markup_shape.h"

#include "reader_extraction/markup_tokenizer.h"
#include "reader_extraction/markup_tree_model.h"

#include <cstddef>

namespace halcyra {

// The position p is the first character not yet read. Each branch moves it forward, sets it to
// npos, which ends the loop, or breaks off. The limits are tested between tokens, so scanning an
// oversized page stops early.
MarkupShape MarkupShape::measure(std::string_view html, const Limits& limits) {
    using namespace markup;
    Tokenizer tokenizer(html);
    TreeModel model(limits, tokenizer.quirksMode());
    const std::size_t n = html.size();
    std::size_t p = 0;
    const auto text = [&model, html](std::size_t from, std::size_t to) {
        if (to > from)
            model.text(html.substr(from, to - from));
    };
    while (p < n && !model.exceeded()) {
        const std::size_t lt = html.find('<', p);
        if (lt == npos) {
            text(p, n);
            break;
        }
        text(p, lt);
        p = lt;
        const char next = lt + 1 < n ? html[lt + 1] : '\0';
        if (isAsciiAlpha(next)) {
            Token token;
            const std::size_t end = tokenizer.readTag(lt + 1, token);
            // A tag cut off by the end of the input is not handed to the model.
            if (end == npos)
                break;
            p = end;
            const RawText raw = model.startTag(token);
            if (raw == RawText::plainText)
                break;
            if (raw != RawText::none) {
                // The element's text runs to its own end tag; the end tag closes it.
                const std::size_t close = raw == RawText::script ? tokenizer.findScriptEnd(p)
                                                                 : tokenizer.findEndTag(p, token.tagName);
                model.rawTextElement();
                if (close == npos)
                    break;
                Token endToken;
                p = tokenizer.readTag(close + 2, endToken);
                if (p == npos)
                    break;
            }
        } else if (next == '/') {
            const char first = lt + 2 < n ? html[lt + 2] : '\0';
            if (isAsciiAlpha(first)) {
                Token token;
                const std::size_t end = tokenizer.readTag(lt + 2, token);
                if (end == npos)
                    break;
                p = end;
                model.endTag(token);
            } else if (first == '>') {
                p = lt + 3;
            } else if (lt + 2 >= n) {
                text(lt, n);
                break;
            } else {
                // Other characters after "</", as in "</3>", make a comment that runs to the next
                // '>'.
                model.comment();
                p = tokenizer.afterNext('>', lt + 2);
            }
        } else if (next == '!') {
            if (html.compare(lt, 4, "<!--") == 0) {
                p = tokenizer.commentEnd(lt);
            } else if (html.compare(lt, 9, "<![CDATA[") == 0 && model.inForeignContent()) {
                const std::size_t close = html.find("]]>", lt + 9);
                text(lt + 9, close == npos ? n : close);
                p = close == npos ? npos : close + 3;
            } else {
                p = tokenizer.afterNext('>', lt + 2);
            }
            model.comment();
        } else if (next == '?') {
            model.comment();
            p = tokenizer.afterNext('>', lt + 2);
        } else {
            // Only the '<' itself is passed on, so in "a < b" the rest is picked up as the next
            // run of text.
            text(lt, lt + 1); // a '<' that starts no tag is text
            p = lt + 1;
        }
    }
    // After an early stop the figures cover only the part read so far.
    return MarkupShape(model.depth(), model.items(), model.work(), !model.exceeded());
}

} // namespace halcyra
