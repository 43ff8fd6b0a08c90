#pragma once

// The main window. Its creation makes the session's shared queries; its destruction frees them and
// closes the main connection.

#include <QMainWindow>

class TForm_Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm_Main(QWidget *parent = nullptr);
    ~TForm_Main() override;

    void AclCreateExecute();
    void AclFormInitExecute();
    void AclDestroyExecute();
};
