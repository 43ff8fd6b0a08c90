-- The rows priced by hand still without their price that stop an actual pricing run over ticked warehouses and
-- items up to a date: of the pairs' documents (the header's warehouse) of the run date's fiscal year, dated
-- on or before it, of kinds below 1161, in documents not priced automatically, confirmed but not priced
-- (state 2); with what the launcher's list shows, in item code and date order. Right 1271; the company comes
-- from the session.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingUnpriced(p_cellars integer[], p_objects integer[], p_date varchar,
                                                   p_company integer DEFAULT NULL)
RETURNS TABLE (NameKind varchar, DocumentNo integer, DocumentDate varchar, NameCellar varchar,
               CodeObject varchar, NameObject varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_year record;
BEGIN
    PERFORM Clr.SP_RequireRight(1271);
    v_year := Clr.Fun_PricingYear(v_actor.Company, p_date);
    RETURN QUERY
    SELECT k.NameKind::varchar, h.DocumentNo::integer, h.DocumentDate::varchar, c.NameCellar::varchar,
           o.CodeObject::varchar, o.NameObject::varchar
      FROM unnest(p_cellars, p_objects) AS t(RNCellar, RNObject)
      JOIN Tbl_Clr_DetailDocument d ON d.Company = v_actor.Company AND d.RNObject = t.RNObject
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo AND h.RNCellar = t.RNCellar
      JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = d.Company AND k.IndexKind = d.DIndexDocument
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar
     WHERE h.FiscalYear = v_year.StartFiscalYear AND h.DocumentDate COLLATE "C" <= p_date COLLATE "C"
       AND d.DIndexDocument < 1161 AND coalesce(h.AutoPrice, 0) = 0 AND d.DIndexState = 2
     ORDER BY o.CodeObject, h.DocumentDate COLLATE "C", h.DayNo;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingUnpriced(integer[], integer[], varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PricingUnpriced(integer[], integer[], varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_PricingUnpriced IS
    'The rows priced by hand still without their price that stop an actual pricing run. Called by Clr.Fun_PricingChecks and TForm_Clr_ConfirmPriceCellar.';
