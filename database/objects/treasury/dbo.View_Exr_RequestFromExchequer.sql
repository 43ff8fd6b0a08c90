-- One row per payment request line with its request, the request's sums, names, the paying document and
-- labels. DPaidAmount and DRemainAmount: what the line's payments paid of it, and what of its approved amount
-- is still open; PaidAmount and RemainAmount the same over the request's lines. The paying document is the
-- line's latest payment.
DROP VIEW IF EXISTS dbo.View_Exr_RequestFromExchequer;
CREATE VIEW dbo.View_Exr_RequestFromExchequer WITH (security_invoker = true) AS
SELECT h.IssuantId, h.RequestDate, h.RequestNo, h.Des AS HDes, h.RefIdSteps, h.Id,
       d.Company, d.RequestAmount, d.ConfirmedAmount, d.Des, d.DIndexStatus, d.ExchequerAdvertRecNo,
       d.Id AS DId, d.RequestKindIndex, d.Row, d.RNValuta, d.RNPersona, d.RNCompany, d.RNAccountBank, d.RNCash,
       d.NeedDate, d.PaidAmount AS DPaidAmount,
       CASE WHEN d.DIndexStatus = 2 THEN coalesce(d.ConfirmedAmount, 0) - d.PaidAmount ELSE 0 END AS DRemainAmount,
       s.SumRequestAmount, s.SumConfirmedAmount, s.PaidAmount, s.RemainAmount,
       (p.NamePersona || ' ' || p.FamilyPersona)::varchar(101) AS NameFormal,
       u.UserName, u.UserID AS HeadIssuantId,
       v.CodeFormal AS CodeValuta, v.NameValuta,
       CASE WHEN v.CodeValuta = 1 THEN 1 ELSE d.ConfirmedAmount END AS RateValuta,
       x.DocumentDate, x.DocumentNo,
       (CASE d.RequestKindIndex WHEN 1 THEN 'پرداخت وجه نقد' WHEN 2 THEN 'برداشت از حساب بانکی'
                                WHEN 3 THEN 'صدور چک' WHEN 4 THEN 'دریافت چک غیر' END)::varchar(50) AS Kind,
       (CASE d.DIndexStatus WHEN 1 THEN 'در دست بررسی' WHEN 2 THEN 'تایید شده'
                            WHEN 3 THEN 'لغو شده' END)::varchar(50) AS Status,
       r.CodeFormal AS RecipientCodeFormal, r.NameFormal AS Recipient,
       st.Title, cc.NameCostCenter, pr.NameProject, gc.Name AS NameGroupCostCenter, gp.Name AS NameGroupProject
  FROM Tbl_Exr_RequestFromExchequerDetails d
  JOIN Tbl_Exr_RequestFromExchequerHead h ON h.Company = d.Company AND h.Id = d.RefId
  JOIN (SELECT a.Company, a.RefId, sum(a.RequestAmount) AS SumRequestAmount,
               sum(a.ConfirmedAmount) AS SumConfirmedAmount,
               sum(a.PaidAmount) AS PaidAmount,
               coalesce(sum(a.ConfirmedAmount - a.PaidAmount) FILTER (WHERE a.DIndexStatus = 2), 0) AS RemainAmount
          FROM Tbl_Exr_RequestFromExchequerDetails a GROUP BY a.Company, a.RefId) s
    ON s.Company = d.Company AND s.RefId = d.RefId
  LEFT JOIN Tbl_Acc_DefinePersona p ON p.Company = h.Company AND p.RecNo = h.RNPersona
  LEFT JOIN Tbl_Main_DefineUser u ON u.Company = h.Company AND u.UserID = h.IssuantId
  LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.RNValuta
  LEFT JOIN Tbl_Exr_HeadDocument x ON x.Company = d.Company AND x.RecNo = d.ExchequerAdvertRecNo
  LEFT JOIN View_Acc_ListFormal r
    ON r.Company = d.Company
   AND (r.StateFormal, r.RecNo) = (CASE WHEN d.RNPersona IS NOT NULL THEN 2 WHEN d.RNCompany IS NOT NULL THEN 3
                                        WHEN d.RNAccountBank IS NOT NULL THEN 7 ELSE 11 END,
                                   coalesce(d.RNPersona, d.RNCompany, d.RNAccountBank, d.RNCash))
  LEFT JOIN Tbl_Exr_RequestSeconderStepsHead st ON st.Company = h.Company AND st.Id = h.RefIdSteps
  LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company AND cc.RecNo = h.RNCostcenter
  LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = h.Company AND pr.RecNo = h.RNProject
  LEFT JOIN Tbl_Acc_DefineGroupFormal gc ON gc.Company = h.Company AND gc.RecNo = h.RNGroupCostFormal
  LEFT JOIN Tbl_Acc_DefineGroupFormal gp ON gp.Company = h.Company AND gp.RecNo = h.RNGroupProjectFormal;
GRANT SELECT ON dbo.View_Exr_RequestFromExchequer TO tarvanel_user;

COMMENT ON VIEW dbo.View_Exr_RequestFromExchequer IS
    'Payment request lines with their request, sums, names and paying document. Read by the request list, the request window''s print and the purposes window.';
