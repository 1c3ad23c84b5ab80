// The picture control "ZelmPicture": a child window that draws a picture record.
#ifndef ZELM_PICTURE_API_H
#define ZELM_PICTURE_API_H

#include "platform/window/picture_record.h"
#include "platform/window/window_types.h"

static const char WC_PICTUREA[] = "ZelmPicture";

// Messages, in the range the platform leaves to a program's own controls.
const UINT PCM_FIRST = 0x0400;
const UINT PCM_SETPICTURE = PCM_FIRST + 1;      // 0, const PictureRecord* -> TRUE; the record is copied
const UINT PCM_GETIDEALHEIGHT = PCM_FIRST + 2;  // 0, 0 -> the height the picture needs, 0 when not drawn

#endif
