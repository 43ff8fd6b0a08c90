-- The base rows of kind p_base a service purchase of kind p_kind dated p_date may take, with what is open of
-- each (what it gives less what service purchase rows took, the rows of document p_recno aside, whose stored
-- rows its save replaces): the service lines of warehouse documents of that kind past confirmation, or the
-- service rows confirmed on confirmed sale documents of that sale form (of processes the user may view and,
-- where a process has this kind directly after the sale form, of those processes; the party the customer or
-- the seller, as the sales setting SalDelivery says), or the confirmed service rows of production orders
-- (4001, dated by their confirmation, with no party, cost centre or activity to narrow them), dated by
-- p_date, of the header's
-- supplier (a warehouse base only where both kinds, or neither, name a warehouse as counterpart), cost centre
-- and activity when given (0 none). Read as the caller: the save counts the open quantity again under its
-- locks. What was taken is counted whoever took it (dbo.Fun_Buy_BaseDrawn). SerialObject the base row's
-- attribute values, which a row taking a sale row carries (the save's).
DROP FUNCTION IF EXISTS dbo.Fun_Buy_BaseOpenRows(integer, integer, integer, text, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_BaseOpenRows(p_base integer, p_kind integer, p_recno integer, p_date text,
                                                    p_formal integer, p_costcenter integer, p_project integer)
RETURNS TABLE (DRecNo integer, RecNo integer, IndexDocument integer, DocumentNo integer, DocumentDate text,
               DayNo integer, "Row" integer, ProcessName text, RNObject integer, CodeObject text, NameObject text,
               RNScruple integer, NameScruple text, Value numeric, Debris numeric, Des text, FullDes text,
               RNDFormal integer, DCodeFormal text, DNameFormal text, RNDCostCenter integer, DCodeCostCenter text,
               DNameCostCenter text, RNDProject integer, DCodeProject text, DNameProject text, SerialObject text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH processes AS (
        -- The sale processes in which this kind directly follows the sale form (none named: every process).
        SELECT array_agg(DISTINCT a.RefProcess) AS Keys
          FROM Sal.Tbl_ProcessForm a
          JOIN Sal.Tbl_DefineForm fa ON fa.Company = a.Company AND fa.RecNo = a.RefForm
          JOIN Sal.Tbl_ProcessForm b ON b.Company = a.Company AND b.RefProcess = a.RefProcess
                                    AND b.Priority = a.Priority - 1
          JOIN Sal.Tbl_DefineForm fb ON fb.Company = b.Company AND fb.RecNo = b.RefForm
         WHERE p_base BETWEEN 3000 AND 3999 AND a.Company = Main.Fun_SessionCompany() AND fa.IndexKind = p_kind
           AND fb.IndexKind = p_base),
    base AS (
        SELECT d.DRecNo, h.RecNo, h.IndexDocument, h.DocumentNo, h.DocumentDate::text AS DocumentDate, h.DayNo,
               d.Row, NULL::text AS ProcessName, d.RNService AS RNObject, d.RNScruple, d.PriValue AS Value,
               d.Des::text AS Des, h.FullDes::text AS FullDes, coalesce(d.RNDFormal, h.RNFormal) AS RNDFormal,
               coalesce(d.RNDCostCenter, h.RNCostCenter) AS RNDCostCenter,
               coalesce(d.RNDProject, h.RNProject) AS RNDProject,
               coalesce((SELECT a.Cellar FROM Tbl_Clr_SetupDocuments a
                          WHERE a.Company = h.Company AND a.IndexKind = p_base), 0)
               = coalesce((SELECT b.Cellar FROM Tbl_Clr_SetupDocuments b
                            WHERE b.Company = h.Company AND b.IndexKind = p_kind), 0) AS SameParty,
               false AS Unscoped, d.SerialObject::text AS SerialObject
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE p_base <> 1171 AND Clr.Fun_WarehouseBase(p_base) AND d.Company = Main.Fun_SessionCompany()
           AND d.DIndexDocument = p_base AND h.IndexDocument = p_base AND d.KindOfService = 2 AND h.IndexState > 2
        UNION ALL
        SELECT d.DRecNo, h.RecNo, h.IndexDocument, h.DocumentNo, h.DocumentDate::text, h.DayNo, d.Row,
               p.ProcessName::text, d.RNObject, d.RNScruple, coalesce(d.PriQty, 0), d.Des::text, h.FullDes::text,
               party.RecNo, h.RefCostCenter, coalesce(d.DRefProject, h.RefProject), true, false,
               d.SerialObject::text
          FROM Sal.Tbl_DetailDocument d
          JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         CROSS JOIN processes pr
          LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
          LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
          LEFT JOIN Sal.Tbl_DefineSeller sl ON sl.Company = h.Company AND sl.RecNo = coalesce(d.DRefSeller, h.RefSeller)
          LEFT JOIN LATERAL (SELECT CASE m.SalDelivery WHEN 1 THEN c.RefFormal
                                                       WHEN 2 THEN coalesce(sl.RNPersona, sl.RNCompany) END AS RecNo
                               FROM Main.Tbl_SystemManager m WHERE m.Company = h.Company) party ON true
         WHERE p_base BETWEEN 3000 AND 3999 AND d.Company = Main.Fun_SessionCompany() AND h.IndexDocument = p_base
           AND d.KindOfService = 2 AND d.DIndexStatus = 2 AND h.IndexStatus = 2
           AND NOT (coalesce(h.RefProcess, 0) = ANY (Sal.Fun_HiddenProcesses()))
           AND (coalesce(h.RefProcess, 0) = 0 OR pr.Keys IS NULL OR h.RefProcess = ANY (pr.Keys))
        UNION ALL
        -- An order's number is text; the list's number column carries it when it is a number.
        SELECT d.DRecNo, h.RecNo, 4001, CASE WHEN h.RequestNo ~ '^[0-9]{1,9}$' THEN h.RequestNo::integer END,
               d.ConfirmedDate::text, NULL::integer, (row_number() OVER (PARTITION BY h.RecNo ORDER BY d.DRecNo))::integer,
               h.RequestTitle::text, d.RNObject, d.RNScruple, d.ConfirmedValue, NULL::text, h.Description::text,
               NULL::integer, NULL::integer, NULL::integer, false, true, NULL::text
          FROM Tbl_Por_DetailRequest d
          JOIN Tbl_Por_HeadRequest h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE p_base = 4001 AND d.Company = Main.Fun_SessionCompany() AND d.KindOfService = 2 AND d.Status = 3
           AND coalesce(d.ConfirmedDate, '') <> '')
    SELECT b.DRecNo, b.RecNo, b.IndexDocument, b.DocumentNo, b.DocumentDate, b.DayNo, b.Row, b.ProcessName,
           b.RNObject, s.ServiceCode::text, s.ServiceName::text, b.RNScruple, u.NameScruple::text, b.Value,
           round(b.Value - t.Taken, 3), b.Des, b.FullDes, b.RNDFormal, f.vCodeFormal::text, f.NameFormal::text,
           b.RNDCostCenter, cc.CodeCostCenter::text, cc.NameCostCenter::text, b.RNDProject, pr.CodeProject::text,
           pr.NameProject::text, b.SerialObject
      FROM base b
      JOIN Sal.Tbl_DefineService s ON s.Company = Main.Fun_SessionCompany() AND s.RecNo = b.RNObject
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = s.Company AND u.RecNo = b.RNScruple
      LEFT JOIN LATERAL (SELECT l.vCodeFormal, l.NameFormal FROM View_Acc_ListFormal l
                          WHERE l.Company = s.Company AND l.RecNo = b.RNDFormal ORDER BY l.StateFormal LIMIT 1) f ON true
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = s.Company AND cc.RecNo = b.RNDCostCenter
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = s.Company AND pr.RecNo = b.RNDProject
     CROSS JOIN LATERAL (SELECT dbo.Fun_Buy_BaseDrawn(s.Company, p_base, b.DRecNo, p_recno) AS Taken) t
     WHERE b.DocumentDate COLLATE "C" <= p_date COLLATE "C" AND round(b.Value - t.Taken, 3) > 0
       AND (coalesce(p_formal, 0) = 0 OR NOT b.SameParty OR b.RNDFormal = p_formal)
       AND (coalesce(p_costcenter, 0) = 0 OR b.Unscoped OR b.RNDCostCenter = p_costcenter)
       AND (coalesce(p_project, 0) = 0 OR b.Unscoped OR b.RNDProject = p_project)
     ORDER BY b.DayNo, b.DocumentNo, b.RecNo, b.Row
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_BaseOpenRows(integer, integer, integer, text, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_BaseOpenRows(integer, integer, integer, text, integer, integer, integer)
    TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_BaseOpenRows IS
    'Open service lines of warehouse documents and service rows of sale documents and production orders a service purchase may take (the service purchase window''s base lists).';
