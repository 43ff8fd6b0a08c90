-- The pricing engines' lookups of a row's valuations and layer records, and of an item's card, each by the
-- one column that names it. Statistics taken while the card was nearly empty make every index that starts
-- with the company look as cheap, and a plan made then reads the company's whole card for each lookup as a
-- run fills it; the lookups name their company in a form no index serves, so that these are the only ones
-- that fit.
CREATE INDEX IF NOT EXISTS Tbl_Clr_CardexObject_RefDRecNo ON Tbl_Clr_CardexObject (RefDRecNo);
CREATE INDEX IF NOT EXISTS Tbl_Clr_CardexObject_RNObject ON Tbl_Clr_CardexObject (RNObject);
CREATE INDEX IF NOT EXISTS Tbl_Clr_SubCardex_RefCardex ON Tbl_Clr_SubCardex (RefCardex);
