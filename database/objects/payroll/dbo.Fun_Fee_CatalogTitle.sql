-- The title of a catalogue table's row by its key, for a coded item linked to a catalogue table: only the
-- tables a decree's information item may name, each read by its own statement (no table name from the
-- data reaches SQL). Null for any other table or a key it lacks. Read as the caller.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_CatalogTitle(p_company integer, p_table integer, p_key text)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, Rpt, pg_temp AS $$
    SELECT CASE lower(regexp_replace(replace(replace(t.TableNameEN, '[', ''), ']', ''), '^dbo\.', ''))
           WHEN 'tbl_fee_defineinsurance' THEN
               (SELECT x.NameInsurance::text FROM Tbl_Fee_DefineInsurance x
                 WHERE x.Company = p_company AND x.CodeInsurance::text = btrim(p_key))
           WHEN 'tbl_fee_defineemployeetype' THEN
               (SELECT x.EmployeeName::text FROM Tbl_Fee_DefineEmployeeType x
                 WHERE x.Company = p_company AND x.EmployeeCode::text = btrim(p_key))
           WHEN 'tbl_acc_definecostcenter' THEN
               (SELECT x.NameCostCenter::text FROM Tbl_Acc_DefineCostCenter x
                 WHERE x.Company = p_company AND x.RecNo::text = btrim(p_key))
           WHEN 'tbl_fee_organization' THEN
               (SELECT x.Name::text FROM Tbl_Fee_Organization x
                 WHERE x.Company = p_company AND x.Parent::text = btrim(p_key))
           END
      FROM Rpt.Tbl_CatalogTables t
     WHERE t.RecNo = p_table
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_CatalogTitle(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_CatalogTitle(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_CatalogTitle IS
    'The title of a catalogue row by its key (insurances, employment types, cost centres, chart nodes). Read by the decree information items.';
