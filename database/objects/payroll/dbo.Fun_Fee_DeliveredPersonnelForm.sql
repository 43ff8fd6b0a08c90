-- The company's delivered personnel form (dbo.SP_Fee_SeedPersonnelForm) and the items its settings name:
-- the execution date (its first item), the cost centre (its third). No row when the company has not got it.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_DeliveredPersonnelForm(p_company integer)
RETURNS TABLE (Form integer, BaseDate integer, CostCenter integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT t.ID,
           (SELECT i.RefBehoof FROM Main.Tbl_FormItems i WHERE i.Company = p_company AND i.RefForm = t.ID
               AND i.fOrder = 1),
           (SELECT i.RefBehoof FROM Main.Tbl_FormItems i WHERE i.Company = p_company AND i.RefForm = t.ID
               AND i.fOrder = 3)
      FROM Main.Tbl_CodingTypes t
     WHERE t.ctSystem = p_company AND t.ctType = 1 AND t.ctTitle = dbo.Fun_Fee_DeliveredFormTitle()
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_DeliveredPersonnelForm(integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_DeliveredPersonnelForm IS
    'The delivered personnel form of a company and its execution-date and cost-centre items. Read by dbo.SP_Fee_SeedPersonnelForm and dbo.Trg_Fee_DeliveredSettings.';
