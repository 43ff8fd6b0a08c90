-- The line that names a document row in the pricing run's messages: the item, the date, the kind and
-- number of its document and its warehouse, after a line break.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingRowLine(p_company integer, p_drecno integer)
RETURNS text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT E'\r\n' || 'کالای ' || coalesce(o.CodeObject, '') || ' (' || coalesce(o.NameObject, '') || ')'
           || ' در تاریخ ' || h.DocumentDate || ' در سند ' || coalesce(k.NameKind, '') || ' شماره '
           || h.DocumentNo::text || ' در ' || '"' || coalesce(c.NameCellar, '') || '"'
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = d.Company AND k.IndexKind = d.DIndexDocument
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = d.Company AND c.RecNo = d.DRNCellar
     WHERE d.Company = p_company AND d.DRecNo = p_drecno
$$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingRowLine(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PricingRowLine IS
    'The message line naming a document row for the pricing run. Called by the pricing engines.';
