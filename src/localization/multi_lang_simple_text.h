/*
 * Shows texts kept in the component's own list, with no label id involved. On enabling and on each
 * language change MultiLangSwitch calls refreshCurrent, which picks the text through
 * GetCurrentText and passes it to RefreshString, the step that the two subclasses override for
 * their kind of text.
 */
#pragma once
#include <string>

#include "localization/multi_lang_switch.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/controls.h"

namespace ta {

/// A text per language kept in the component itself; "not translated" for a language it lacks.
class MultiLangSimpleTextBase : public MultiLangSwitch<SwitchText> {
public:
    static constexpr const char* kNotTranslated = "not translated";
    static void describe(Describe<MultiLangSimpleTextBase>& d) { describeSwitch(d); }

protected:
    std::string GetCurrentText() const;
    // Does nothing here, so the base can exist as a component by itself but displays no text.
    virtual void RefreshString(const std::string&) {}
    void refreshCurrent() override { RefreshString(GetCurrentText()); }
};

class MultiLangSimpleTextUI : public MultiLangSimpleTextBase {
public:
    static void describe(Describe<MultiLangSimpleTextUI>& d) { describeSwitch(d); }
    // Can be null, so callers check it before writing.
    Text* text() { return cachedOn(*this, _text); }

protected:
    void RefreshString(const std::string& str) override;

private:
    Ref<Text> _text;
};

class MultiLangSimpleTextMesh : public MultiLangSimpleTextBase {
public:
    static void describe(Describe<MultiLangSimpleTextMesh>& d) { describeSwitch(d); }

protected:
    void RefreshString(const std::string& str) override;

private:
    Ref<TextMesh> _text;
};

}  // namespace ta
