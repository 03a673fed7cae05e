#include <gmock/gmock.h>
#include <QApplication>

// One main for every test executable: GUI tests need a QApplication, and the
// offscreen platform keeps them off any screen even when run by hand.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
