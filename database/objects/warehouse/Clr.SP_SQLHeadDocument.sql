-- The header list of a kind, as the document window shows it: the session company's documents of the kind
-- in a fiscal year (by its start date), if the user may read the kind, in the warehouses the user may view
-- or insert documents in (any warehouse for kind 1169), of the issuers given (null: every issuer), with the
-- codes and names, users and texts the list shows and the document's priced total (thousands separated;
-- empty where the user may not see the document's prices, as Clr.Fun_ShowsPrices decides), and whether its
-- replication to the other servers is incomplete (CheckSum, Clr.Fun_DocumentCheckSum; 0 in a database that
-- is not replicated), and its purchase contract (RefTreaty, its number and subject).
DROP FUNCTION IF EXISTS Clr.SP_SQLHeadDocument(integer, text, integer[], integer);
CREATE FUNCTION Clr.SP_SQLHeadDocument(p_kind integer, p_fiscal_year text, p_issuers integer[] DEFAULT NULL,
                                       p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, DocumentNo integer, DocumentDate text, DayNo integer, IndexDocument integer,
               IndexState integer, State text, StatusSend text, IndexBase integer, Base text, RNCellar integer,
               CodeCellar text, NameCellar text, RNFormal integer, CodeFormal text, NameFormal text,
               RNCostCenter integer, CodeCostCenter text, NameCostCenter text, RNProject integer, CodeProject text,
               NameProject text, Des text, FullDes text, DateDetection text, NoDetection text, AutoPrice integer,
               System integer, RefSale integer, IssuantID integer, Issuant text, Seconder text, Pricer text,
               Tot text, Modifier text, ModifyTime text, RNGroupFormal integer, RNGroupCostFormal integer,
               RNGroupProjectFormal integer, PriceMethod integer, CheckSum integer, RefTreaty integer,
               TreatyNo text, Subject text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_priced integer[] := ARRAY(SELECT u.RecNo FROM Clr.Fun_UserCellars('Show_Pricing', v_actor.Company) u);
    v_replicated boolean := EXISTS (SELECT 1 FROM Main.Fun_ServerKeyRange(v_actor.Company, 'dbo'));
    v_kind_prices boolean := v_actor.UserID = 0
        OR coalesce(Main.Fun_HasRight((SELECT r.PricingRight FROM Clr.Tbl_DocumentKindRights r
                                        WHERE r.IndexDocument = p_kind)), false);
BEGIN
    IF v_actor.UserID <> 0 AND NOT p_kind = ANY (Clr.Fun_ReadableKinds()) THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT h.RecNo, h.DocumentNo, h.DocumentDate::text, h.DayNo, h.IndexDocument, h.IndexState::integer,
           CASE h.IndexState WHEN 0 THEN CASE WHEN h.IndexDocument = 1162 THEN 'بازرسی نشده' ELSE 'موقت' END
                             WHEN 1 THEN CASE WHEN h.IndexDocument = 1162 THEN 'بازرسی شده' ELSE 'موقت' END
                             WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری' WHEN 4 THEN 'سند تکمیل نشده'
                             WHEN 5 THEN 'سند حسابداری' END,
           CASE WHEN coalesce(h.Statuspost, 0) = 1 THEN 'ارسال شده' ELSE 'ارسال نشده' END,
           h.IndexBase, coalesce(b.NameKind, t.NameDocument)::text, h.RNCellar, c.CodeCellar::text,
           c.NameCellar::text, h.RNFormal, f.CodeFormal::text, f.NameFormal::text, h.RNCostCenter,
           cc.CodeCostCenter::text, cc.NameCostCenter::text, h.RNProject, pr.CodeProject::text, pr.NameProject::text,
           h.Des::text, h.FullDes, h.DateDetection::text, h.NoDetection::text, h.AutoPrice::integer,
           h.System::integer, h.RefSale, h.IssuantID, ui.UserName::text, us.UserName::text, up.UserName::text,
           -- A purchase invoice keeps its amounts in its rows' price rows, not in the stock card.
           (SELECT rtrim(to_char(sum(x.Tot), 'FM999,999,999,999,999,990.9999'), '.')
              FROM Tbl_Clr_DetailDocument r
              JOIN LATERAL (SELECT c.Tot FROM Tbl_Clr_CardexObject c
                             WHERE p_kind <> 1169 AND c.Company = r.Company AND c.RefDRecNo = r.DRecNo
                            UNION ALL
                            SELECT p.Tot FROM Tbl_Clr_DetailPrice p
                             WHERE p_kind = 1169 AND p.Company = r.Company AND p.RefRecNo = r.DRecNo) x ON true
             WHERE r.Company = h.Company AND r.RefRecNo = h.RecNo
               AND v_kind_prices AND (v_actor.UserID = 0 OR p_kind = 1169 OR h.RNCellar = ANY (v_priced))),
           um.UserName::text, h.ModifyDate::text, h.RNGroupFormal, h.RNGroupCostFormal, h.RNGroupProjectFormal,
           h.PriceMethod::integer,
           CASE WHEN v_replicated THEN Clr.Fun_DocumentCheckSum(h.RecNo, h.Company) ELSE 0 END,
           h.RefTreaty, tr.TreatyNo::text, tr.Subject::text
      FROM Tbl_Clr_HeadDocument h
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar
      LEFT JOIN Tbl_Clr_SetupDocuments b ON b.Company = h.Company AND b.IndexKind = h.IndexBase
      LEFT JOIN LATERAL (SELECT d.NameDocument FROM Tbl_Main_TableDocument d
                          WHERE d.Company = h.Company AND d.IndexDocument = h.IndexBase LIMIT 1) t ON true
      -- A warehouse counterpart shows its warehouse code, as the document window finds it by.
      LEFT JOIN LATERAL (SELECT coalesce((SELECT x.CodeCellar FROM Tbl_Clr_DefineCellar x
                                          WHERE v.StateFormal = 9 AND x.Company = v.Company AND x.RecNo = v.RecNo),
                                        v.vCodeFormal) AS CodeFormal,
                                v.NameFormal FROM View_Acc_ListFormal v
                          WHERE v.Company = h.Company AND v.RecNo = h.RNFormal LIMIT 1) f ON true
      LEFT JOIN Tbl_Buy_DefineTreaty tr ON tr.Company = h.Company AND tr.RecNo = h.RefTreaty
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company AND cc.RecNo = h.RNCostCenter
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = h.Company AND pr.RecNo = h.RNProject
      LEFT JOIN Tbl_Main_DefineUser ui ON ui.Company = h.Company AND ui.UserID = h.IssuantID
      LEFT JOIN Tbl_Main_DefineUser us ON us.Company = h.Company AND us.UserID = h.SeconderID
      LEFT JOIN Tbl_Main_DefineUser up ON up.Company = h.Company AND up.UserID = h.PricerID
      LEFT JOIN LATERAL (SELECT u.UserName FROM Tbl_Main_DefineUser u
                          WHERE u.Company = h.Company AND u.SQLUserName = h.ModifyUser LIMIT 1) um ON true
     WHERE h.Company = v_actor.Company AND h.IndexDocument = p_kind AND h.FiscalYear = p_fiscal_year
       AND (p_issuers IS NULL OR h.IssuantID = ANY (p_issuers))
       AND (v_actor.UserID = 0 OR p_kind = 1169
            OR h.RNCellar IN (SELECT u.RecNo FROM Clr.Fun_UserCellars('ViewDocument') u
                              UNION SELECT u.RecNo FROM Clr.Fun_UserCellars('InsertDocument') u))
     ORDER BY h.DocumentNo, h.RecNo;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SQLHeadDocument(integer, text, integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SQLHeadDocument(integer, text, integer[], integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SQLHeadDocument IS
    'The header list of a warehouse document kind for the document window. Called by the warehouse document window''s list.';
