/*
 * Copies the picture options and the scene template name from Settings into a new run request; a
 * SpeedMode of 0 becomes speedMode true.
 */
#include "shell/run_request.h"

namespace vexa::app {

encode::RunRequest runRequestFor(const Settings& settings)
{
    encode::RunRequest request;
    request.autoCutImage = settings.AutoCutImage;
    request.speedMode = settings.SpeedMode == 0;
    request.enlargeSmall = settings.enlargeSmallPictures;
    request.templateName = settings.CurTemplate;
    return request;
}

} // namespace vexa::app
