-- A stock-card row's references are read by Clr.Fun_CardexRowReferences, which the pricing flush and the
-- card's check join for all their rows at once; the row-at-a-time function it replaces goes.
DROP FUNCTION IF EXISTS Clr.Fun_CardexReferences(integer, integer, integer);
DELETE FROM Main.Tbl_SchemaObject WHERE FileName = 'objects/warehouse/Clr.Fun_CardexReferences.sql';
