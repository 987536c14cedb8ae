#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Itinerix");
    QApplication::setApplicationName("Itinerix");
    QMainWindow window;
    window.setWindowTitle("Itinerix");
    window.setCentralWidget(new QLabel(QObject::tr("Itinerix"), &window));
    window.resize(1000, 700);
    window.show();
    return QApplication::exec();
}
