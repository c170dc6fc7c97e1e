// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A paint device that keeps what is painted on it as SVG: paths and polygons with solid or
// gradient fills and strokes, which is all the program's pictures are made of. Pixmaps and
// text are left out.

#include <QByteArray>
#include <QPaintDevice>
#include <memory>

class SvgPicture final : public QPaintDevice {
public:
    explicit SvgPicture(int size);
    ~SvgPicture() override;

    QPaintEngine* paintEngine() const override;
    // The SVG document of everything painted so far.
    QByteArray document() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int size_;
    std::unique_ptr<QPaintEngine> engine_;
};
