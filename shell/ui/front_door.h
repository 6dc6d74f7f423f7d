#pragma once
// One shell per user: a second start asks the running one to come to the front and ends.
#include <QObject>
#include <QString>

class QLocalServer;

namespace shell
{

class FrontDoor : public QObject
{
    Q_OBJECT
public:
    // name: the same for every start of the program by this user.
    explicit FrontDoor(const QString &name, QObject *parent = nullptr);
    ~FrontDoor() override;
    // Starts listening for later starts; false when the name cannot be served.
    bool listen();
    // From a later start: asks the running program to show itself; false when none answered.
    static bool knock(const QString &name, int timeoutMs = 1000);

signals:
    void showRequested();

private:
    QString m_name;
    QLocalServer *m_server = nullptr;
};

} // namespace shell
