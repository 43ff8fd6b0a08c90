#pragma once

// The properties of one element ("خصوصيات شيء", TForm_Fin_ComponentProperty): a title's text, a line's
// style, and for a value box its name, year and base flags and its value definition: none, a constant, a
// decimal value, a note reference, sum items or account formula lines with an importance level. The
// definition is written on OK, each kind in one transaction through the element functions (bound values,
// cycles refused, the server's rules for every writer); Cancel writes nothing. The record's texts and flags
// come back to the designer, which saves them with the page.

#include "designer/Unit_Fin_Elements.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedWidget;
class QTableWidget;

class TForm_Fin_ComponentProperty : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fin_ComponentProperty(const TComponentData &data, QWidget *parent = nullptr);
    // The element as edited (texts, style, flags, kind).
    TComponentData fResult() const { return m_data; }
    // Writes the value definition; false with the reason shown when refused.
    bool fApply();

    QLineEdit *Edit_Caption;
    QCheckBox *CheckBox_CompareYear, *CheckBox_Radix;
    QComboBox *ComboBox_LineStyle, *ComboBox_Kind;
    QLineEdit *Edit_Constant, *Edit_Decimal, *Edit_Reference, *Edit_Level;
    QTableWidget *Grid_Sum, *Grid_Formula;

    void accept() override;

private:
    void pLoadDefinition();
    TComponentData m_data;
    QStackedWidget *m_pages = nullptr;
};
