-- Document kinds every company must have; a kind a company already has keeps its title, except 1169.
INSERT INTO Tbl_Main_TableDocument (Company, IndexDocument, NameDocument)
SELECT c.CompanyID, k.IndexDocument, k.NameDocument
  FROM Tbl_Main_DefineCompany c
 CROSS JOIN (VALUES
    (229, 'سررسید ضمانت نامه پرداختی'),
    (230, 'درخواست پرداخت'),
    (100, 'سند بودجه'),
    (1168, 'فاکتور خرید خارجی'),
    (1167, 'فاکتور خرید'),
    (1013, 'خرید خدمات داخلی'),
    (1014, 'خرید خدمات خارجی'),
    (1169, 'فاکتور خرید داخلی'),
    (1170, 'رزرو مواد و کالا'),
    (1134, 'حواله دمونتاژ'),
    (1135, 'حواله مصرف دارایی ثابت'),
    (1015, 'رسید دمونتاژ'),
    (1016, 'استفرار سفارشات اقلام در راه'),
    (1091, 'برگشت خرید خدمات داخلی'),
    (1092, 'برگشت خرید خدمات خارجی'),
    (1017, 'هزینه های دارایی ثابت'),
    (1136, 'حواله مصرف خدمات')
 ) AS k (IndexDocument, NameDocument)
ON CONFLICT (Company, IndexDocument) DO NOTHING;

UPDATE Tbl_Main_TableDocument SET NameDocument = 'فاکتور خرید داخلی'
 WHERE IndexDocument = 1169 AND NameDocument IS DISTINCT FROM 'فاکتور خرید داخلی';
