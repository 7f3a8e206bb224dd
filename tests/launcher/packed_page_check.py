"""The packed page: its hash source is openssl's SHA-256 (base64) of the inline script, and brotli -d
of the stored bytes gives the page back."""
import re, subprocess, sys, tempfile

page_path, generated_path = sys.argv[1], sys.argv[2]
page = open(page_path, 'rb').read()
generated = open(generated_path).read()

scripts = re.findall(rb'<script>(.*?)</script>', page, re.S)
assert len(scripts) == 1, 'the page has one inline script'
digest = subprocess.run(['openssl', 'dgst', '-sha256', '-binary'], input=scripts[0], capture_output=True, check=True).stdout
b64 = subprocess.run(['base64'], input=digest, capture_output=True, check=True).stdout.decode().strip()
sources = re.findall(r"'sha256-[^']*'", generated)
assert sources == ["'sha256-%s'" % b64], (sources, b64)
assert len(sources[0]) == 53

stored = bytes(int(v) for v in re.search(r'page_bytes\[\d+\] = \{(.*?)\};', generated, re.S).group(1).split(',') if v.strip())
with tempfile.NamedTemporaryFile(suffix='.br') as f:
    f.write(stored)
    f.flush()
    expanded = subprocess.run(['brotli', '-d', '-c', f.name], capture_output=True, check=True).stdout
assert expanded == page, 'brotli -d does not give the page back'
assert re.search(r'"/index\.html", page_bytes, sizeof page_bytes, %du' % len(page), generated)
print('ok: %d bytes stored for %d' % (len(stored), len(page)))
