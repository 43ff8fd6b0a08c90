#pragma once

// The template choice of the workbooks read at once (TForm_Fee_TimeCardFiles, «تعيين قالب فايلهاي انتخاب
// شده»): one row per file with its name, the chosen template's number (0-255) and title; below, the workbook
// columns of the template last chosen. Closing gives the numbers in file order.

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

class TForm_Fee_TimeCardFiles : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MaxFiles = 255;

    explicit TForm_Fee_TimeCardFiles(const QStringList &files, QWidget *parent = nullptr);

    // Asks the template of each file; the numbers in file order (0 for each when not asked).
    static QList<int> ShowForm(const QStringList &files, QWidget *parent);

    QList<int> fTemplates() const;
    // Shows the title and the workbook columns of a row's template.
    void pShowTemplate(int row);

    QList<QSpinBox *> Edit_Templates;
    QList<QLineEdit *> Edit_TemplateNames;
    QListWidget *ListBox_Columns;
};
