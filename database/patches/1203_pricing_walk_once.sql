-- The engines read an item's rows once and keep them in memory (Clr.SP_PricingRows): the hand-price check
-- and the hand prices taken into the card come from that walk, so that a second run reads the item once.
DROP FUNCTION IF EXISTS Clr.SP_PrepareItemPricing(integer, varchar, integer, integer, varchar);
DROP FUNCTION IF EXISTS Clr.Fun_PricingWalk(integer, varchar, integer, integer, varchar);
DROP FUNCTION IF EXISTS Clr.SP_CardexFromPrice(integer, varchar, integer, integer, varchar, integer);
CREATE TYPE Clr.Typ_PricingWalk AS (
    DRecNo integer, Kind integer, ByHand boolean, IndexAdvert integer, RecNoAdvert integer, PriValue numeric,
    ForValue numeric, Value numeric, State integer, DocumentDate varchar, DayNo integer, Hand numeric,
    Engine numeric, Engines integer, Cardex integer, Layers boolean, BaseRow integer, BaseCellar integer,
    BaseQty numeric, BaseDate varchar, Missing boolean);
