-- The goods rows of sale documents of one kind that a warehouse delivery (or its return) may still take: rows
-- confirmed on confirmed documents dated by the delivery's date, in the delivery's warehouse or none, of the
-- processes in which the delivery's kind follows the sale form directly (when any process has it so), with
-- what is left of them (their quantity less what warehouse rows took, the delivery's own rows aside) or a
-- weighing ticket row weighed out of them that no warehouse row took yet. The party is the customer or the
-- seller, as the sales setting SalDelivery says. Reads with its owner's rights (what warehouse rows took is
-- the warehouse's count, Clr.Fun_BaseTakes) in the session's company only, holding what the tables' row
-- security would: the documents of processes the user may not view stay out, and nothing for a warehouse
-- the user may not enter documents of; no amount is read. A purchase invoice (1169) takes the rows of sale
-- forms (3000-3499) only of the processes in which it follows the form directly (Sal.Fun_ProcessFollows),
-- and the rows carry what the invoice's rows take of the sale: the header's cost centre, the row's project,
-- the party's, cost centre's and project's groups, the follow-up number and the long description.
DROP FUNCTION IF EXISTS Sal.Fun_DebrisSaleDocumentsInCellar(integer, integer, integer, text, integer, integer);
CREATE OR REPLACE FUNCTION Sal.Fun_DebrisSaleDocumentsInCellar(p_base integer, p_kind integer, p_recno integer,
                                                              p_date text, p_cellar integer, p_formal integer)
RETURNS TABLE (DRecNo integer, RecNo integer, IndexDocument integer, DocumentNo integer, DocumentDate text,
               ProcessName text, RNObject integer, CodeObject text, NameObject text, TechnicalSpecs text,
               RNScruple integer, NameScruple text, RNBarCode integer, SerialObject text, FullQty numeric,
               Debris numeric, PriDebris numeric, ForDebris numeric, RNDFormal integer, DCodeFormal text,
               DNameFormal text, Des text, SaleCenterName text, DeliverySiteName text, RefWeight integer,
               WeightNo integer, WeightDate text, FinalWeight numeric, PriWeight numeric, ForWeight numeric,
               RNDCostCenter integer, DCodeCostCenter text, DNameCostCenter text, RNDProject integer,
               DCodeProject text, DNameProject text, RNGroupFormal integer, GroupCost integer,
               GroupProject integer, DetectNumber integer, FullDes text, PriScruple integer, ForScruple integer,
               Each numeric, Equal numeric, StylePrice integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_delivery integer := coalesce((SELECT m.SalDelivery FROM Main.Tbl_SystemManager m WHERE m.Company = v_company), 0);
    v_processes integer[];
    v_hidden integer[] := Sal.Fun_HiddenProcesses();
BEGIN
    -- Only into a warehouse the user may enter documents of.
    IF NOT Main.Fun_IsInstallationRole()
       AND coalesce(p_cellar, 0) NOT IN (SELECT u.RecNo FROM Clr.Fun_UserCellars('InsertDocument') u) THEN
        RETURN;
    END IF;
    SELECT array_agg(DISTINCT a.RefProcess) INTO v_processes
      FROM Sal.Tbl_ProcessForm a
      JOIN Sal.Tbl_DefineForm fa ON fa.Company = a.Company AND fa.RecNo = a.RefForm
      JOIN Sal.Tbl_ProcessForm b ON b.Company = a.Company AND b.RefProcess = a.RefProcess
                                AND b.Priority = a.Priority - 1
      JOIN Sal.Tbl_DefineForm fb ON fb.Company = b.Company AND fb.RecNo = b.RefForm
     WHERE a.Company = v_company AND fa.IndexKind = p_kind AND fb.IndexKind = p_base;
    RETURN QUERY
    SELECT d.DRecNo, h.RecNo, h.IndexDocument, h.DocumentNo, h.DocumentDate::text, p.ProcessName::text, d.RNObject,
           o.CodeObject::text, o.NameObject::text, o.TechnicalSpecs::text, d.RNScruple, s.NameScruple::text,
           d.RNBarCode, d.SerialObject::text, d.Qty,
           round(CASE WHEN d.RNScruple = o.RNScruple THEN coalesce(d.PriQty, 0) - used.Pri
                      ELSE coalesce(d.ForQty, 0) - used.Sec END, 3),
           round(coalesce(d.PriQty, 0) - used.Pri, 3), round(coalesce(d.ForQty, 0) - used.Sec, 3),
           party.RecNo, party.CodeFormal::text, party.NameFormal::text, d.Des::text, sc.NameCostCenter::text,
           ds.SiteName::text, w.DRecNo, w.DocumentNo, w.DocumentDate::text, w.FinalWeight, w.PriWeight, w.ForWeight,
           cc.RecNo, cc.CodeCostCenter::text, cc.NameCostCenter::text, pr.RecNo, coalesce(d.DCodeProject, pr.CodeProject)::text,
           pr.NameProject::text, h.RNGroupFormal, coalesce(d.DRNGroupCostFormal, h.RNGroupCostFormal),
           coalesce(d.DRNGroupProjectFormal, h.RNGroupProjectFormal), h.DetectNumber, h.FullDes::text, o.RNScruple,
           o.RNSecScruple, o.Each::numeric, o.Equal::numeric, o.StylePrice::integer
      FROM Sal.Tbl_DetailDocument d
      JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = d.RNScruple
      LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
      LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
      LEFT JOIN Sal.Tbl_DefineSeller sl ON sl.Company = h.Company AND sl.RecNo = coalesce(d.DRefSeller, h.RefSeller)
      LEFT JOIN LATERAL (SELECT l.RecNo, l.CodeFormal, l.NameFormal FROM View_Acc_ListFormal l
                          WHERE l.Company = h.Company
                            AND l.RecNo = CASE v_delivery WHEN 1 THEN c.RefFormal
                                                          WHEN 2 THEN coalesce(sl.RNPersona, sl.RNCompany) END
                          ORDER BY l.StateFormal LIMIT 1) party ON true
      LEFT JOIN Sal.Tbl_DefineSaleCenter scd ON scd.Company = h.Company
                                            AND scd.RecNo = coalesce(d.DRefSaleCenter, h.RefSaleCenter)
      LEFT JOIN Tbl_Acc_DefineCostCenter sc ON sc.Company = scd.Company AND sc.RecNo = scd.RefFormal
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company AND cc.RecNo = h.RefCostCenter
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = d.Company AND pr.RecNo = d.DRefProject
      LEFT JOIN Sal.Tbl_DefineDeliverySite ds ON ds.Company = d.Company AND ds.RecNo = d.DRefDeliverySite
      -- A ticket row weighed out of the sale row that no warehouse row took yet.
      LEFT JOIN LATERAL (SELECT t.DRecNo, th.DocumentNo, th.DocumentDate, t.FinalWeight, t.PriWeight, t.ForWeight
                           FROM Clr.Tbl_DetailWeight t
                           JOIN Clr.Tbl_HeadWeight th ON th.Company = t.Company AND th.RecNo = t.RefRecNo
                          WHERE t.Company = d.Company AND t.RecNoAdvert = d.DRecNo AND t.IndexAdvert = h.IndexDocument
                            AND t.FinalWeight > 0
                            AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument x
                                             WHERE x.Company = t.Company AND x.RefWeight = t.DRecNo)
                          ORDER BY t.DRecNo LIMIT 1) w ON true
     CROSS JOIN LATERAL (SELECT coalesce(sum(u.Pri), 0) AS Pri, coalesce(sum(u.Sec), 0) AS Sec
                           FROM Clr.Fun_BaseTakes(d.Company, p_base, d.DRecNo, d.RNObject, false, p_kind) u
                          WHERE u.TakerRecNo IS DISTINCT FROM nullif(p_recno, 0)) used
     WHERE d.Company = v_company AND h.IndexDocument = p_base AND d.DIndexStatus = 2 AND h.IndexStatus = 2
       AND coalesce(d.KindOfService, 1) = 1
       AND h.DocumentDate::text COLLATE "C" <= p_date COLLATE "C"
       AND (d.RNCellar IS NULL OR d.RNCellar = p_cellar)
       AND NOT (coalesce(h.RefProcess, 0) = ANY (v_hidden))
       AND CASE WHEN p_kind = 1169 THEN p_base BETWEEN 3000 AND 3499
                                        AND Sal.Fun_ProcessFollows(h.Company, h.RefProcess, p_base, p_kind)
                ELSE v_processes IS NULL OR coalesce(h.RefProcess, 0) = 0 OR h.RefProcess = ANY (v_processes) END
       AND (coalesce(p_formal, 0) = 0 OR party.RecNo = p_formal)
       AND (round(CASE WHEN d.RNScruple = o.RNScruple THEN coalesce(d.PriQty, 0) - used.Pri
                       ELSE coalesce(d.ForQty, 0) - used.Sec END, 3) > 0 OR w.DRecNo IS NOT NULL)
     ORDER BY h.DocumentDate, h.DocumentNo, d.Row;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_DebrisSaleDocumentsInCellar(integer, integer, integer, text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_DebrisSaleDocumentsInCellar(integer, integer, integer, text, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_DebrisSaleDocumentsInCellar IS
    'The sale goods rows a warehouse delivery or a purchase invoice may still take, with what is left of them or an untaken weighing. Called by the sale base chooser of the warehouse document and purchase invoice windows (SaleCellarBases).';
