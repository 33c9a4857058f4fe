// Run on a screen the size of a 1366 x 768 laptop's work area (a 40 pixel
// task bar taken off): every fit window, framed, lies inside it and shows
// every one of its buttons whole.
#include <QAbstractButton>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

#include "CatalogueFixture.h"
#include "FlangeDialogUtil.h"
#include "FlangesModule.h"
#include "ShellFixture.h"
#include "UFlangeFitF.h"
#include "UHubFitF.h"
#include "WorkArea.h"

namespace {
class FitWindowsOnALaptopTest : public ShellTest {
 protected:
  void SetUp() override {
    AddModule(RegisterFlangesModule);
    MakeTestCatalogue(prog.path());
    ShellTest::SetUp();
    main->OpenChildWindow();
  }
  void ExpectInsideTheWorkArea(QWidget* window) {
    ASSERT_TRUE(window->isVisible());
    const QRect area = window->screen()->availableGeometry();
    ASSERT_EQ(area.size(), QSize(1366, 728)) << "the test's screen";
    const QRect frame = FrameOnScreen(*window);
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << " x "
                                      << frame.height();
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
      if (!b->isVisible()) continue;
      EXPECT_EQ(b->visibleRegion().boundingRect(), b->rect()) << b->text().toStdString() << " is not shown whole";
    }
    if (const char* dir = std::getenv("MERIDEX_SCREENSHOTS"))
      window->grab().save(QString::fromUtf8(dir) + "/" + window->objectName() + ".png");
  }
};
}  // namespace

TEST_F(FitWindowsOnALaptopTest, EveryFitWindowFitsTheWorkArea) {
  // Placed partly off the screen before it is shown, as a window can be
  // remembered from a larger screen.
  const std::pair<const char*, QWidget* (*)()> windows[] = {
      {"AFlangeFit", [] { return static_cast<QWidget*>(FlangeFitF); }},
      {"AHubFit", [] { return static_cast<QWidget*>(HubFitF); }},
      {"AHubSingleFit", [] { return static_cast<QWidget*>(HubSingleFitF); }}};
  for (const auto& [action, of] : windows) {
    SCOPED_TRACE(action);
    ASSERT_TRUE(main->Execute(action));
    QWidget* window = of();
    ASSERT_NE(window, nullptr);
    window->hide();
    window->move(900, 400);
    window->show();
    ExpectInsideTheWorkArea(window);
    window->hide();
  }
}
