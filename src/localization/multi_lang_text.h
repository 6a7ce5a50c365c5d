#pragma once
#include <string>

#include "localization/multi_lang_component.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/controls.h"

namespace ta {

/// A text taken from a label by its id, in the current language; with `toUpper`, in capitals by
/// the device locale's rules (the label itself is left as it is).
class MultiLangTextBase : public MultiLangComponent {
public:
    template <class T>
    static void describeText(Describe<T>& d) {
        d.field("_labelID", static_cast<int T::*>(&T::_labelID))
            .field("toUpper", static_cast<bool T::*>(&T::toUpper))
            .state("_currentLanguage", static_cast<Language T::*>(&T::_currentLanguage));
    }

    int labelID() const { return _labelID; }
    /// Takes the id and refreshes.
    void setLabelID(int id);
    void SetLabelId(int id) { setLabelID(id); }

    bool toUpper = false;

protected:
    void Refresh() override;
    virtual void VisualizeString(const std::string& str) = 0;

    int _labelID = 0;
};

/// A label's text on the interface text of its object.
class MultiLangTextUI : public MultiLangTextBase {
public:
    static void describe(Describe<MultiLangTextUI>& d) { describeText(d); }
    Text* text();

protected:
    void VisualizeString(const std::string& str) override;

private:
    Ref<Text> _text;
};

/// A label's text on the 3D text of its object.
class MultiLangTextMesh : public MultiLangTextBase {
public:
    static void describe(Describe<MultiLangTextMesh>& d) { describeText(d); }

protected:
    void VisualizeString(const std::string& str) override;

private:
    Ref<TextMesh> _text;
};

}  // namespace ta
