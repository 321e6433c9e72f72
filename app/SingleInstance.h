#pragma once
// One copy of the program per user. The first copy listens on a local socket;
// a later start finds it there, asks it to bring its top window to the front
// and ends.
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

namespace tessaro::app {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role {
        First,  // no other copy runs; this one now answers later starts
        Second, // another copy runs and has been asked to raise its window
    };

    // name: the socket's path; defaultName() for the program.
    explicit SingleInstance(QString name);
    ~SingleInstance() override;

    // The socket in the user's runtime folder.
    static QString defaultName();

    // Claims the name, or asks the copy that holds it to raise its window. A
    // socket left behind by a copy that crashed is replaced; when the name can
    // be neither claimed nor reached this copy runs unguarded as the first.
    Role claim();
    // Called when a later start asks this copy to raise its window.
    void setRaiseHandler(std::function<void()> handler) { raise_ = std::move(handler); }

private:
    void accept();
    bool askToRaise();

    QString name_;
    QLocalServer server_;
    std::function<void()> raise_;
};

} // namespace tessaro::app
