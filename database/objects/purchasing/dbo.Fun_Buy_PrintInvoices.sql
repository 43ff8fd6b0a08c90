-- The printed rows of purchase invoices, one per invoice row (p_merged: one per item or service and unit of
-- an invoice, the quantities and amounts summed) in invoice and row order, of the invoices of p_keys in the
-- session's company whose warehouse the user may view the documents of (as the invoice list shows them).
-- Read as the user, so the kinds' rights limit the invoices and the price rows' policies the amounts
-- (right 2150); with p_amounts the rate, amount, discounts, tax and duty of the
-- actual price rows and the invoice's total. A temporary invoice prints only with right 7056.
-- An invoice without rows still gives one line, its row columns empty. Beside the rows: the issuer, confirmer,
-- pricer and last editor, the counterpart's caption and its company or person record, the rows' own
-- cost centre and project, reference, barcode, place and the item's two units, and the invoice's first
-- carriage (carrier, driver and the driver's mobile, else the licence number). A row (not a merged line)
-- prints its attribute text and its first five stored attribute values in its group's order; the customer
-- record its main address's province and city.
DROP FUNCTION IF EXISTS dbo.Fun_Buy_PrintInvoices(integer[], boolean, boolean);
CREATE FUNCTION dbo.Fun_Buy_PrintInvoices(p_keys integer[], p_amounts boolean, p_merged boolean)
RETURNS TABLE (Company integer, RecNo integer, DocumentNo integer, DocumentDate varchar, State varchar,
               Base varchar, CaptionTitle varchar, NameCellar varchar, NoDetection varchar,
               DateDetection varchar, FullDes text, CodeFormal varchar, NameFormal varchar,
               CodeCostCenter varchar, NameCostCenter varchar, CodeProjectHead varchar, NameProjectHead varchar,
               Issuant varchar, "Row" integer, RNObject integer, CodeObject varchar, NameObject varchar,
               TechnicalSpecs varchar, NameScruple varchar, Value numeric, PriValue numeric, ForValue numeric,
               Des text, Rate numeric, Tot numeric, Discount numeric, RialTax numeric, RialToll numeric,
               StatutoryDeductions numeric, SumTot numeric, Seconder varchar, Pricer varchar, Modifier varchar,
               ModifyTime varchar, CaptionFormal varchar, Address_ varchar, NationalCode_ varchar,
               CodeEconomic_ varchar, Name_ varchar, Tel_ varchar, Mobile_ varchar, PostalCode_ varchar,
               NameKindOf varchar, AdvertNo bigint, BarCode varchar, NamePhysical varchar,
               PriNameScruple varchar, ForNameScruple varchar, CodeCostCenterDetail varchar,
               NameCostCenterDetail varchar, CodeProjectDetail varchar, NameProjectDetail varchar,
               NameCompany varchar, NameEmployee varchar, ManifestNo varchar, Plaque varchar,
               MobileEmployee varchar, Mobile varchar, PostalCode varchar, Tel varchar, NationalCode varchar,
               EconomicCode varchar, FatherName varchar, ID varchar, ExportDate varchar, ExportPlace varchar,
               BirthDate varchar, BirthPlace varchar, Address varchar, NameCellarKind varchar, RealRate varchar,
               WeightNo integer, CaptionRate varchar, CaptionTot varchar, SpecialValue varchar,
               SpecialValue1 varchar, SpecialValue2 varchar, SpecialValue3 varchar, SpecialValue4 varchar,
               SpecialValue5 varchar, Province varchar, City varchar)
LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_lenkind integer := coalesce((SELECT m.ClrLenKind FROM Main.Tbl_SystemManager m WHERE m.Company = v_company), 0);
    v_cellars integer[] := ARRAY(SELECT u.RecNo FROM Clr.Fun_UserCellars('ViewDocument') u);
BEGIN
    IF v_company IS NULL THEN
        RETURN;
    END IF;
    IF NOT coalesce(Main.Fun_HasRight(7056), false) AND EXISTS (
           SELECT 1 FROM Tbl_Clr_HeadDocument h
            WHERE h.Company = v_company AND h.IndexDocument = 1169 AND h.RecNo = ANY (p_keys)
              AND h.RNCellar = ANY (v_cellars) AND coalesce(h.IndexState, 0) <= 1) THEN
        RAISE EXCEPTION 'شما مجوز پرینت در وضعیت موقت را ندارید' USING ERRCODE = '42501';
    END IF;
    RETURN QUERY
    WITH lines AS (
        -- A service row names its service, a goods row its item.
        SELECT h.RecNo AS HRecNo, d.DRecNo, d.Row AS DRow,
               CASE WHEN d.RNObject IS NULL AND d.RNService IS NOT NULL THEN 2 ELSE 1 END AS DKind,
               coalesce(d.RNObject, d.RNService) AS DObject, d.RNScruple AS DScruple,
               d.Value AS DValue, d.PriValue AS DPriValue, d.ForValue AS DForValue, d.Des AS DDes,
               d.RNDFormal AS DFormal, d.RNDCostCenter AS DCostCenter, d.RNDProject AS DProject,
               d.AdvertNo AS DAdvertNo, d.RNBarCode AS DBarCode, d.RNPhysical AS DPhysical,
               d.RefWeight AS DWeight, d.SerialObject AS DSerial,
               pr.Tot AS PTot, pr.Discount AS PDiscount, pr.RialTax AS PTax,
               pr.RialToll AS PToll, pr.Deductions AS PDeductions
          FROM Tbl_Clr_HeadDocument h
          JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          LEFT JOIN LATERAL (SELECT sum(x.Tot) AS Tot,
                                    sum(coalesce(x.RialCentDiscount, 0) + coalesce(x.RialDiscount, 0)) AS Discount,
                                    sum(x.RialTax) AS RialTax, sum(x.RialToll) AS RialToll,
                                    sum(x.StatutoryDeductions) AS Deductions
                               FROM Tbl_Clr_DetailPrice x
                              WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo AND x.IndexKind = 2) pr
            ON p_amounts
         WHERE h.Company = v_company AND h.IndexDocument = 1169 AND h.RecNo = ANY (p_keys)
           AND h.RNCellar = ANY (v_cellars)
    ), rows AS (
        SELECT l.HRecNo, min(l.DRecNo) AS DRecNo, min(l.DSerial) AS DSerial, min(l.DRow) AS DRow, l.DKind, l.DObject, l.DScruple, sum(l.DValue) AS DValue,
               sum(l.DPriValue) AS DPriValue, sum(l.DForValue) AS DForValue,
               string_agg(DISTINCT l.DDes, ' - ') AS DDes, min(l.DFormal) AS DFormal,
               min(l.DCostCenter) AS DCostCenter, min(l.DProject) AS DProject, min(l.DAdvertNo) AS DAdvertNo,
               min(l.DBarCode) AS DBarCode, min(l.DPhysical) AS DPhysical, min(l.DWeight) AS DWeight,
               sum(l.PTot) AS PTot,
               sum(l.PDiscount) AS PDiscount, sum(l.PTax) AS PTax, sum(l.PToll) AS PToll,
               sum(l.PDeductions) AS PDeductions
          FROM lines l
         GROUP BY l.HRecNo, CASE WHEN p_merged THEN 0 ELSE l.DRecNo END, l.DKind, l.DObject, l.DScruple
    )
    SELECT h.Company, h.RecNo, h.DocumentNo, h.DocumentDate::varchar,
           (CASE h.IndexState WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری' WHEN 4 THEN 'سند تکمیل نشده'
                              WHEN 5 THEN 'سند حسابداری' ELSE 'موقت' END)::varchar,
           (CASE WHEN h.IndexBase = 1000 THEN 'بدون مبنا' ELSE coalesce(k.NameKind, '') END)::varchar,
           coalesce(s.NameKind, '')::varchar, c.NameCellar::varchar, h.NoDetection::varchar,
           h.DateDetection::varchar, h.FullDes, f.CodeFormal::varchar,
           coalesce(df.NameFormal, f.NameFormal)::varchar, cc.CodeCostCenter::varchar,
           cc.NameCostCenter::varchar, pj.CodeProject::varchar, pj.NameProject::varchar, ui.UserName::varchar,
           r.DRow, r.DObject, o.CodeObject::varchar, o.NameObject::varchar, o.TechnicalSpecs::varchar,
           u.NameScruple::varchar, r.DValue, r.DPriValue, r.DForValue, r.DDes,
           CASE WHEN p_amounts AND r.PTot IS NOT NULL
                THEN CASE WHEN coalesce(r.DValue, 0) = 0 THEN 0 ELSE round(r.PTot / r.DValue, 3) END END,
           r.PTot, r.PDiscount, r.PTax, r.PToll, r.PDeductions,
           sum(r.PTot) OVER (PARTITION BY h.RecNo),
           us.UserName::varchar, up.UserName::varchar, h.ModifyUser::varchar, h.ModifyDate::varchar,
           coalesce(nullif(btrim(s.NameFormal), ''), 'فروشنده')::varchar,
           coalesce(fc.Address, fp.Address)::varchar, coalesce(fc.NationalCode, fp.NationalCode)::varchar,
           coalesce(fc.CodeEconomic, fp.CodeEconomic)::varchar,
           coalesce(fc.NameCompany, nullif(btrim(concat_ws(' ', fp.NamePersona, fp.FamilyPersona)), ''))::varchar,
           coalesce(fc.Tel, fp.Tel)::varchar, coalesce(fc.Mobile, fp.Mobile)::varchar,
           coalesce(fc.PostalCode, fp.PostalCode)::varchar,
           (CASE r.DKind WHEN 2 THEN 'خدمات' WHEN 1 THEN 'کالا' END)::varchar, r.DAdvertNo::bigint,
           b.BarCode::varchar, ph.NamePhysical::varchar, pu.NameScruple::varchar, fu.NameScruple::varchar,
           dc.CodeCostCenter::varchar, dc.NameCostCenter::varchar, dp.CodeProject::varchar,
           dp.NameProject::varchar, ca.NameCompany::varchar, ca.NameEmployee::varchar, ca.ManifestNo::varchar,
           ca.Plaque::varchar, ca.MobileEmployee::varchar, cu.Mobile::varchar, cu.PostalCode::varchar,
           cu.Tel::varchar, cu.NationalCode::varchar, cu.EconomicCode::varchar, cu.FatherName::varchar,
           cu.ID::varchar, cu.ExportDate::varchar, cu.ExportPlace::varchar, cu.BirthDate::varchar,
           cu.BirthPlace::varchar, cu.Address::varchar, ck.NameKind::varchar,
           CASE WHEN r.DObject IS NOT NULL
                THEN to_char(round(sp.Price), 'FM999,999,999,999,999,990') END::varchar,
           wh.DocumentNo,
           (CASE WHEN p_amounts THEN 'نرخ فاکتور' END)::varchar, (CASE WHEN p_amounts THEN 'مبلغ کلی' END)::varchar,
           (CASE WHEN NOT p_merged THEN r.DSerial END)::varchar, sv.v[1]::varchar, sv.v[2]::varchar,
           sv.v[3]::varchar, sv.v[4]::varchar, sv.v[5]::varchar, cu.Province::varchar, cu.City::varchar
      FROM Tbl_Clr_HeadDocument h
      LEFT JOIN rows r ON r.HRecNo = h.RecNo
      LEFT JOIN Tbl_Clr_SetupDocuments s ON s.Company = h.Company AND s.IndexKind = h.IndexDocument
      LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = h.Company AND k.IndexKind = h.IndexBase
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar
      LEFT JOIN View_Acc_ListFormal f ON f.Company = h.Company AND f.RecNo = h.RNFormal
      LEFT JOIN Tbl_Acc_DefineCompany fc ON fc.Company = h.Company AND fc.RecNo = h.RNFormal
      LEFT JOIN Tbl_Acc_DefinePersona fp ON fp.Company = h.Company AND fp.RecNo = h.RNFormal AND fc.RecNo IS NULL
      LEFT JOIN View_Acc_ListFormal df ON df.Company = h.Company AND df.RecNo = r.DFormal
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company AND cc.RecNo = h.RNCostCenter
      LEFT JOIN Tbl_Acc_DefineProject pj ON pj.Company = h.Company AND pj.RecNo = h.RNProject
      LEFT JOIN Tbl_Acc_DefineCostCenter dc ON dc.Company = h.Company AND dc.RecNo = r.DCostCenter
      LEFT JOIN Tbl_Acc_DefineProject dp ON dp.Company = h.Company AND dp.RecNo = r.DProject
      LEFT JOIN Sal.View_ObjectsAndServicesNew o
        ON o.Company = h.Company AND o.KindOfService = r.DKind AND o.RecNo = r.DObject
      LEFT JOIN Tbl_Clr_DefineObject io ON io.Company = h.Company AND io.RecNo = r.DObject AND r.DKind = 1
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = h.Company AND u.RecNo = r.DScruple
      LEFT JOIN Tbl_Clr_DefineScruple pu ON pu.Company = h.Company AND pu.RecNo = io.RNScruple
      LEFT JOIN Tbl_Clr_DefineScruple fu ON fu.Company = h.Company AND fu.RecNo = io.RNSecScruple
      LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = h.Company AND b.RecNo = r.DBarCode
      LEFT JOIN Tbl_Clr_PhysicalPlace ph ON ph.Company = h.Company AND ph.RecNo = r.DPhysical
      -- The item's inventory kind by the first digits of its code, as the warehouse numbers its items.
      LEFT JOIN Tbl_Clr_DefineCellarKind ck
        ON ck.Company = h.Company AND v_lenkind > 0 AND r.DKind = 1 AND ck.CodeKind = left(io.CodeObject, v_lenkind)
      -- The sale price declared for the row's unit and main quantity on the invoice date.
      LEFT JOIN LATERAL dbo.Fun_Sal_SalPrice(h.Company, r.DObject, r.DScruple, h.DocumentDate, r.DPriValue,
                                             r.DKind) sp ON r.DObject IS NOT NULL
      -- The row's stored attribute values in its group's order.
      LEFT JOIN LATERAL (
          SELECT array_agg(v.SpecialValue::text ORDER BY gs.Priority, v.SpecialID, v.SpecialValue) AS v
            FROM Clr.Tbl_DetailDocumentSpecial ds
            JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = ds.Company AND v.refRecNo = ds.RecNo
            LEFT JOIN Clr.Tbl_DefineGroupObjectSpec gs
              ON gs.Company = ds.Company AND gs.RNGroup = ds.RNGroup AND gs.RNSpecial = v.SpecialID
           WHERE ds.Company = h.Company AND ds.TagSystem = 1 AND ds.RefDRecNo = r.DRecNo) sv ON NOT p_merged
      LEFT JOIN Clr.Tbl_DetailWeight wd ON wd.Company = h.Company AND wd.DRecNo = r.DWeight
      LEFT JOIN Clr.Tbl_HeadWeight wh ON wh.Company = wd.Company AND wh.RecNo = wd.RefRecNo
      -- A counterpart that is a customer: its record and its main address.
      LEFT JOIN LATERAL (
          SELECT i.Mobile, i.PostalCode, i.Tel, dc2.NationalCode, dc2.EconomicCode, i.FatherName, i.ID,
                 i.ExportDate, i.ExportPlace, i.BirthDate, i.BirthPlace, i.Address, gp.Name AS Province,
                 gc.Name AS City
            FROM Sal.Tbl_DefineCustomer dc2
            LEFT JOIN Sal.Tbl_InfoCustomer i ON i.Company = dc2.Company AND i.RefCustomer = dc2.RecNo
                                            AND coalesce(i.Original, 0) = 1
            -- A place's own key is Parent.
            LEFT JOIN Tbl_Main_Geography gp ON gp.Company = i.Company AND gp.Parent = i.RefProvince
            LEFT JOIN Tbl_Main_Geography gc ON gc.Company = i.Company AND gc.Parent = i.RefCity
           WHERE dc2.Company = h.Company AND dc2.RefFormal = h.RNFormal
           ORDER BY dc2.RecNo, i.RecNo
           LIMIT 1) cu ON true
      LEFT JOIN Tbl_Main_DefineUser ui ON ui.Company = h.Company AND ui.UserID = h.IssuantID
      LEFT JOIN Tbl_Main_DefineUser us ON us.Company = h.Company AND us.UserID = h.SeconderID
      LEFT JOIN Tbl_Main_DefineUser up ON up.Company = h.Company AND up.UserID = h.PricerID
      -- The first carriage record: a registered carrier and driver by their records, else as typed.
      LEFT JOIN LATERAL (
          SELECT coalesce(cf.NameFormal, i.NameCompany) AS NameCompany,
                 coalesce(e.FullName, i.NameEmployee) AS NameEmployee, i.ManifestNo, i.Plaque,
                 coalesce(nullif(btrim(e.Mobile), ''), i.CertificateNo) AS MobileEmployee
            FROM Tbl_Clr_InfoCarry i
            LEFT JOIN View_Acc_ListFormal cf ON cf.Company = i.Company AND cf.RecNo = i.RNCompany
                                            AND i.IndexCompany = 1
            LEFT JOIN View_Acc_DefineEmployee e ON e.Company = i.Company AND e.RecNo = i.RNEmployee
                                               AND i.IndexCompany = 1
           WHERE i.Company = h.Company AND i.IndexType = 1 AND i.RefRecNo = h.RecNo
           ORDER BY i.DRecNo
           LIMIT 1) ca ON true
     WHERE h.Company = v_company AND h.IndexDocument = 1169 AND h.RecNo = ANY (p_keys)
       AND h.RNCellar = ANY (v_cellars)
     ORDER BY h.RecNo, r.DRow;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_PrintInvoices(integer[], boolean, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_PrintInvoices(integer[], boolean, boolean) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_PrintInvoices IS
    'Rows of the purchase invoice prints, read as the session user; amounts by the price rows'' policies; temporary invoices only with right 7056.';
