-- The station allocation's voucher is a ledger voucher of the centres' allocation, and its issue asks the
-- ledger's «تسهیم مرکز هزينه» › «ايجاد» (483), which hangs under accounting only: its twin stands under the
-- cost tree's «فرم های مشترک با سیستم های دیگر», so that the cost accountant issues his allocation's voucher.
SELECT Main.SP_AddRights('[[21455, 21400, "تسهیم مرکز هزينه (حسابداري)", null],
                           [21456, 21455, "ايجاد", 5]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind) VALUES (483, 21456, NULL) ON CONFLICT DO NOTHING;
