-- The circulation behind chosen review rows: one line per price row of dbo.Fun_Buy_PerusalRows (the same rows
-- the review sums, so the lines add up to their review row), with the document, seller, item or service,
-- activity and unit, the seller's codes, telephone and address, and the price row's kind by name. Returns are
-- lines of their own kind; Amount is the price row's invoice amount.
DROP FUNCTION IF EXISTS dbo.SP_Buy_BuyCircuit(text[], integer[], integer[], integer[], varchar, varchar, integer,
                                              integer, integer);
CREATE FUNCTION dbo.SP_Buy_BuyCircuit(p_path_levels text[], p_path_keys integer[], p_path_kinds integer[],
                                      p_kinds integer[], p_start varchar, p_end varchar,
                                      p_selected integer DEFAULT 0, p_tax integer DEFAULT 0,
                                      p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, Source integer, DRecNo integer, "row" integer, FiscalYear varchar,
               IndexDocument integer, NameDocument text, DocumentNo integer, DocumentDate varchar, DayNo integer,
               CodeFormal text, NameFormal text, AdvertNo bigint, CodeObject text, NameObject text,
               NameProject text, NameScruple text, Des text, Qty numeric, PriQty numeric, ForQty numeric,
               Rate numeric, Amount numeric, Discount numeric, CostOther numeric, CostCarry numeric,
               Total numeric, Tax numeric, Toll numeric, ReAmount numeric, FactorNo varchar, FactorDate varchar,
               TotalValuta numeric, ValutaName text, Valuta_Rate numeric, Price_IndexKind integer,
               NoDetection varchar, DateDetection varchar, KindOfService integer, EconomicCode text, Tel text,
               Address text, Price_NameKind text, RateValuta numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT x.RecNo, x.Source, x.DRecNo, x.Row, x.FiscalYear, x.IndexDocument,
           (SELECT s.NameKind::text FROM Tbl_Clr_SetupDocuments s
             WHERE s.Company = x.Company AND s.IndexKind = x.IndexDocument LIMIT 1),
           x.DocumentNo, x.DocumentDate, x.DayNo, f.CodeFormal::text, f.NameFormal::text, x.AdvertNo,
           o.CodeObject::text, o.NameObject::text, j.NameProject::text, o.NameScruple::text, x.Des, x.Value,
           x.PriValue, x.ForValue, x.RateFactor, x.TotFactor, x.Discount, x.Other, x.CostCarry,
           x.TotFactor - x.Discount + x.Other + x.CostCarry, x.RialTax, x.RialToll,
           CASE WHEN x.IndexDocument IN (1091, 1092)
                THEN CASE WHEN x.IndexBase = 1000 THEN x.TotFactor ELSE x.Tot END ELSE 0 END,
           x.FactorNo, x.FactorDate, x.TotValuta,
           (SELECT v.NameValuta::text FROM Tbl_Acc_DefineValuta v
             WHERE v.Company = x.Company AND v.RecNo = x.RefValuta LIMIT 1), x.Valuta_Rate, x.IndexKind,
           x.NoDetection, x.DateDetection, x.KindOfService,
           -- A person is known by the national code, a company by its economic code.
           coalesce(pe.NationalCode, co.CodeEconomic)::text, coalesce(pe.Tel, co.Tel)::text,
           coalesce(pe.Address, co.Address)::text,
           CASE x.IndexKind WHEN 1 THEN 'براوردی' WHEN 2 THEN 'واقعی' WHEN 3 THEN 'اصلاحی' END,
           CASE WHEN coalesce(x.Valuta_Rate, 0) = 0 THEN 0 ELSE round(x.RateFactor / x.Valuta_Rate, 4) END
      FROM dbo.Fun_Buy_PerusalRows(p_path_levels, p_path_keys, p_path_kinds, p_kinds, p_start, p_end, p_selected,
                                   p_tax, p_company) x
      LEFT JOIN dbo.View_Acc_ListFormal f ON f.Company = x.Company AND f.RecNo = x.RNDFormal
      LEFT JOIN Tbl_Acc_DefinePersona pe ON f.StateFormal = 2 AND pe.Company = x.Company AND pe.RecNo = x.RNDFormal
      LEFT JOIN Tbl_Acc_DefineCompany co ON f.StateFormal = 3 AND co.Company = x.Company AND co.RecNo = x.RNDFormal
      LEFT JOIN Sal.View_ObjectsAndServicesNew o
        ON o.Company = x.Company AND o.RecNo = x.RNService AND o.KindOfService = x.KindOfService
      LEFT JOIN Tbl_Acc_DefineProject j ON j.Company = x.Company AND j.RecNo = x.RNDProject
     ORDER BY x.DocumentDate, x.IndexDocument, x.DocumentNo, x.Row, x.PriceRecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_BuyCircuit(text[], integer[], integer[], integer[], varchar, varchar, integer,
                                             integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_BuyCircuit(text[], integer[], integer[], integer[], varchar, varchar,
                                                integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_BuyCircuit IS
    'The purchase rows behind chosen review rows, one line per price row. Called by TForm_Buy_BuyCircuit.';
