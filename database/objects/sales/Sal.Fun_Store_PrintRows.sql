-- The print of a shop document (right 3096): a line a row of the stored document, with its item's
-- technical code, the row's deduction percent (its percent deductions together), its net amount, and the
-- header's names and totals on every line for the template's header and footer. Read as the caller: the
-- document's company is the session's, amounts as the caller may read them.
CREATE OR REPLACE FUNCTION Sal.Fun_Store_PrintRows(p_id integer)
RETURNS TABLE (Id integer, DocumentNo integer, DayNo integer, DocumentDate varchar, Status varchar,
               CustomerCode varchar, CustomerName varchar, Address varchar, Tel varchar, SellerName varchar,
               NameCashBox varchar, ProcessName varchar, IndexTypeProcess integer, FullDes varchar,
               Issuant varchar, SaleTime varchar, SumAmount numeric, SumDeduct numeric, SumAdd numeric,
               SumTot numeric, "Row" integer, KindOfService integer, CodeObject varchar, NameObject varchar,
               TechnicalSpecs varchar, NameScruple varchar, Qty numeric, Rate numeric, Amount numeric,
               DAmountBelong numeric, AAmountBelong numeric, TotalPureAmount numeric, DiscountPercent numeric,
               Des varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3096) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY
    SELECT h.Id, h.DocumentNo, h.DayNo, h.DocumentDate::varchar, v.Status::varchar, v.CustomerCode::varchar,
           v.CustomerName::varchar, v.Address::varchar, v.Tel::varchar, v.SellerName::varchar,
           v.NameCashBox::varchar, v.ProcessName::varchar, v.IndexTypeProcess::integer, h.FullDes::varchar,
           v.Issuant::varchar, v.SaleTime::varchar, h.SumAmount, h.SumDeduct, h.SumAdd, h.SumTot, d.Row,
           d.KindOfService::integer, coalesce(o.CodeObject, s.ServiceCode)::varchar,
           coalesce(o.NameObject, s.ServiceName)::varchar, o.TechnicalSpecs::varchar, u.NameScruple::varchar,
           d.Qty, d.Rate, round(d.Qty * d.Rate, 0), coalesce(d.SumDeductions, 0), coalesce(d.SumAdditions, 0),
           round(d.Qty * d.Rate, 0) - coalesce(d.SumDeductions, 0) + coalesce(d.SumAdditions, 0),
           (SELECT coalesce(sum(b.Amount), 0) FROM Sal.View_Store_RowFactors b
              JOIN Sal.Tbl_DefineBelong g ON g.Company = b.Company AND g.RecNo = b.RecNoBelong
             WHERE b.Company = d.Company AND b.Id_Detail = d.Id AND g.IndexBelongType = 2 AND g.IndexValue = 2),
           d.Des::varchar
      FROM Sal.View_Store_Head h
      JOIN Sal.View_Store_Rows d ON d.Company = h.Company AND d.Id_Tbl_Store_HeadDocument = h.Id
      LEFT JOIN Sal.View_Store_HeadDocuments v ON v.Company = h.Company AND v.Id = h.Id
      LEFT JOIN Tbl_Clr_DefineObject o ON d.KindOfService = 1 AND o.Company = d.Company AND o.RecNo = d.RecNo_Object
      LEFT JOIN Sal.Tbl_DefineService s ON d.KindOfService = 2 AND s.Company = d.Company AND s.RecNo = d.RecNo_Object
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RecNo_Scruple
     WHERE h.Company = Main.Fun_SessionCompany() AND h.Id = p_id
     ORDER BY d.Row;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_Store_PrintRows(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_Store_PrintRows(integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_Store_PrintRows IS
    'The lines of a shop document''s print (right 3096). Called by the shop document window''s print (StoreDocumentData::fPrintSql).';
