#pragma once

// Printing a window's list through a template: print, preview and design, each after the print right
// ("خروجی پرینت", 31). The print routines belong to the session layer, which offers them as hooks under
// their own names, so a window of any module prints the same way.

#include <QList>
#include <QString>
#include <functional>

class DataSet;
class QAction;
class QWidget;

enum class ListPrint
{
    Print,
    Preview,
    Design
};

// Prints or previews the list through the template, or opens the template in the designer titled by the
// window's caption (or by the design title given); a second data set (a head's lines) goes to the
// template's second dataset. A template file the caller names (by its file name in the templates folder)
// is used in place of the one the print management chooses for the template.
void pPrintList(const QWidget *window, ListPrint kind, const QString &templateName, const DataSet &list,
                const DataSet *second = nullptr, const QString &templateFile = {},
                const QString &designTitle = {});

// The three actions of a window that prints its list: printing (the form's own print action when given,
// else a new "چاپ"), preview ("نمايش", Ctrl+P) and design ("طراحي"), named AclPrinting, AclPrintPreview
// and AclPrintSetup. The template is named at each use, so it may follow the report language; preview
// and design are enabled whenever printing is. Returned in that order for the toolbar.
QList<QAction *> fListPrintActions(QWidget *window, std::function<QString()> templateName,
                                   const DataSet *list, QAction *printing = nullptr,
                                   const DataSet *second = nullptr, const QString &designTitle = {});

// What one print action of a window prints: the operation (a window may preview where it prints), the
// template and the data, chosen at each use from the window's options.
struct ListPrintChoice
{
    ListPrint kind = ListPrint::Print;
    QString templateName;
    const DataSet *list = nullptr;
    const DataSet *second = nullptr;
};
// The same three actions for a window whose template and data follow its options; the designer is titled
// by designTitle when given, else by the window's caption.
QList<QAction *> fListPrintActions(QWidget *window, std::function<ListPrintChoice(ListPrint)> choose,
                                   QAction *printing = nullptr, const QString &designTitle = {});

// A template that has a Latin twin: the twin (the name with "Latin") when the session's reports are in
// the Latin language (2), else the name.
QString fLatinTemplate(const QString &name);
