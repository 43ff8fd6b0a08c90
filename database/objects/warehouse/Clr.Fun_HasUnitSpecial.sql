-- Whether an item's group takes the quantity of a document row from a unit-of-measure special (kind 7) of
-- its rows: such a row carries one set of values at most, whose formula gives the quantity.
CREATE OR REPLACE FUNCTION Clr.Fun_HasUnitSpecial(p_company integer, p_rnobject integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Clr_GroupObject o
                     JOIN Clr.Tbl_DefineGroupObjectSpec g ON g.Company = o.Company AND g.RNGroup = o.RNGroup
                                                         AND g.SpecType = 2
                     JOIN Clr.Tbl_NewDefineSpecial s ON s.Company = g.Company AND s.RecNo = g.RNSpecial
                                                    AND s.IndexKind = 7
                    WHERE o.Company = p_company AND o.RNObject = p_rnobject)
$$;
REVOKE ALL ON FUNCTION Clr.Fun_HasUnitSpecial(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_HasUnitSpecial(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_HasUnitSpecial IS
    'Whether an item''s rows take their quantity from a unit-of-measure special. Called by Clr.SP_PostDocumentSpecial and Clr.SP_SaveRowSpecials.';
