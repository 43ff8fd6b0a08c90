-- The contractor's wage and material cost report: the product receipts of the period whose station (cost
-- centre) and warehouse are the ones chosen (0: rows with none), based on a contractor's purchase invoice,
-- each with its wage, material cost, their sum and the rate per unit (empty for a quantity of 0). Right 1274;
-- company from the session; only warehouses whose prices the user may see.
DROP FUNCTION IF EXISTS Clr.Fun_ContractorCosts(varchar, varchar, integer, integer, integer);
CREATE FUNCTION Clr.Fun_ContractorCosts(p_start varchar, p_end varchar, p_costcenter integer, p_cellar integer,
                                        p_company integer DEFAULT NULL)
RETURNS TABLE (Seq bigint, DRecNo integer, IndexDocument integer, NameIndex varchar, State varchar,
               DocumentNo integer, DocumentDate varchar, CodeObject varchar, NameObject varchar,
               PMethodsCode integer, Value numeric, contracting numeric, Tot numeric, SumTot numeric,
               ReatCost numeric, NameCellar varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, false, 1274, p_company);
    v_cellars integer[] := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('Show_Pricing', v_ctx.Company) c);
BEGIN
    RETURN QUERY
    SELECT row_number() OVER (ORDER BY r.DocumentDate, r.DocumentNo, r.DRecNo), r.DRecNo, r.IndexDocument,
           (CASE WHEN r.IndexDocument = 1004 THEN 'نمیه ساخته' ELSE 'محصول' END)::varchar,
           (CASE r.DIndexState WHEN 0 THEN 'موقت' WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری'
                               WHEN 4 THEN 'سند تکمیل نشده' WHEN 5 THEN 'سند حسابداری' END)::varchar,
           r.DocumentNo, r.DocumentDate, o.CodeObject::varchar, o.NameObject::varchar, r.PMethodsCode, r.Value,
           r.Contracting, r.Tot, r.SumTot, r.ReatCost, x.NameCellar::varchar
      FROM Clr.Fun_ContractorCostRows(v_ctx.Company, v_cellars, p_start, p_end, p_costcenter, p_cellar, NULL) r
      JOIN Tbl_Clr_DefineObject o ON o.Company = v_ctx.Company AND o.RecNo = r.RNObject
      LEFT JOIN Tbl_Clr_DefineCellar x ON x.Company = v_ctx.Company AND x.RecNo = r.RNCellar
     ORDER BY 1;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_ContractorCosts(varchar, varchar, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_ContractorCosts(varchar, varchar, integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_ContractorCosts IS
    'The contractor wage and material cost report. Called by TForm_Clr_ReportCostcontractingMaterials (warehouse/reports).';
