/*
 * Gives the row interface's virtual destructor its one definition.
 */
#include "view/arena/CRankItem.h"

CRankItem::~CRankItem() = default;
