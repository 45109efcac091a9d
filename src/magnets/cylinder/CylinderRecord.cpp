#include "magnets/cylinder/CylinderRecord.h"

bool IsCylinderRecordFormat(int nVersion) {
  return (nVersion >= 23 && nVersion <= 28) || (nVersion >= 30 && nVersion <= 33);
}
